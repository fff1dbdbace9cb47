#include "uiframework/controls/FdtValidatedControl.h"

#include "uiframework/IUIController.h"
#include "uiframework/validators/ValidatorFactory.h"

void CFdtValidatedControl::LoadValidator(const CXmlNode& element)
{
    const IUIController* controller = Controller();
    ITextResource* texts = controller != nullptr ? controller->GetTextProvider() : nullptr;
    ICustomValidatorFactory* custom = controller != nullptr ? controller->GetCustomValidatorFactory() : nullptr;
    SetValidator(CValidatorFactory::GetInstance().Create(element, texts, custom));
}

void CFdtValidatedControl::ApplyValidator(const CXmlNode& element)
{
    if (Controller() != nullptr)
        LoadValidator(element);
}

bool CFdtValidatedControl::Validate()
{
    if (m_validator == nullptr)
        return true;
    const bool valid = m_validator->Validate(CurrentValue());
    m_validationError = valid ? std::wstring() : m_validator->GetErrorText();
    return valid;
}

std::optional<std::wstring> CFdtValidatedControl::CheckValue()
{
    return Validate() ? std::nullopt : std::optional(m_validationError);
}
