#include "uiframework/validators/ValidatorFactory.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/validators/ValidatorNumericRange.h"
#include "uiframework/validators/ValidatorNumericRange_double.h"

namespace {

std::unique_ptr<IValidator> CreateBuiltIn(const CXmlNode& owner, const CXmlNode& validator, const ITextResource* texts)
{
    const std::wstring type = validator.Attribute(L"type");
    const RangeTexts range{validator.Attribute(L"min"), validator.Attribute(L"max"), validator.Attribute(L"step")};
    const bool isPlainRange = type == L"numericRange";

    if (type == L"numericRange_bin" || (isPlainRange && owner.Attribute(L"editFormat") == L"%b"))
        return std::make_unique<CValidatorNumericRangeBase2>(range, texts);
    if (isPlainRange && owner.Attribute(L"valueType").starts_with(L"EUInt"))
        return std::make_unique<CValidatorNumericRangeUnsigned>(range, texts);
    if (isPlainRange)
        return std::make_unique<CValidatorNumericRange>(range, texts);
    if (type == L"numericRange_double")
        return std::make_unique<CValidatorNumericRange_double>(range, texts);
    if (type == L"numericRange_Hexa" || type == L"numericRange_hex")
        return std::make_unique<CValidatorNumericRangeBase16>(range, texts);
    return nullptr;
}

} // namespace

const CValidatorFactory& CValidatorFactory::GetInstance()
{
    static const CValidatorFactory instance;
    return instance;
}

std::unique_ptr<IValidator> CValidatorFactory::Create(const CXmlNode& element, ITextResource* texts,
                                                      ICustomValidatorFactory* customFactory) const noexcept
{
    try {
        const CXmlNode validator = element.SelectOne(L"./Validator");
        if (!validator)
            return nullptr;
        if (std::unique_ptr<IValidator> builtIn = CreateBuiltIn(element, validator, texts))
            return builtIn;
        return customFactory != nullptr ? customFactory->CreateValidator(element, texts) : nullptr;
    } catch (...) {
        return nullptr;
    }
}
