#pragma once

#include "uiframework/validators/ICustomValidatorFactory.h"
#include "uiframework/validators/IValidator.h"

// Makes the validator that the Validator child of a control's layout element, or of its control data, describes.
class CValidatorFactory
{
public:
    static const CValidatorFactory& GetInstance();

    // Null without such a child, for an unknown type, and on any failure. The validator keeps the text provider.
    std::unique_ptr<IValidator> Create(const CXmlNode& element, ITextResource* texts,
                                       ICustomValidatorFactory* customFactory) const noexcept;
};
