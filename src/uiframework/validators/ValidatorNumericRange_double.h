#pragma once

#include "uiframework/validators/ValidatorNumericRange.h"

// Accepts the floating-point numbers within two bounds, give or take a rounding error. It knows no step.
// The constructor raises the error of a bound that does not convert.
class CValidatorNumericRange_double final : public CValidatorBase
{
public:
    // The format is the printf format of the bounds in a message; empty means "%g".
    CValidatorNumericRange_double(const RangeTexts& range, const ITextResource* texts, std::wstring format = {});

    bool Validate(const ValidatorInput& input) override;

private:
    std::wstring FormatValue(double value) const;

    double m_minimum;
    double m_maximum;
    std::wstring m_format;
};
