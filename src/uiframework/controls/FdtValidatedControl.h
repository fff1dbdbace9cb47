#pragma once

#include "uiframework/controls/FdtValueControl.h"
#include "uiframework/validators/IValidator.h"

// A value control that may have a validator. Without one every value is valid.
class CFdtValidatedControl : public CFdtValueControl
{
public:
    void SetValidator(std::unique_ptr<IValidator> validator) { m_validator = std::move(validator); }
    // Takes the validator that the element describes; one that describes none leaves the control without.
    void LoadValidator(const CXmlNode& element);

    bool Validate();
    // The message of the last check.
    const std::wstring& GetValidationError() const { return m_validationError; }

protected:
    using CFdtValueControl::CFdtValueControl;

    virtual ValidatorInput CurrentValue() const = 0;

    // LoadValidator for control data, which a control without controller does not take a validator from.
    void ApplyValidator(const CXmlNode& element);

private:
    std::optional<std::wstring> CheckValue() final;

    std::unique_ptr<IValidator> m_validator;
    std::wstring m_validationError;
};
