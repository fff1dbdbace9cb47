#pragma once

#include "uiframework/validators/ValidatorBase.h"

// The bounds and the step as a Validator element writes them. An empty text sets no limit.
struct RangeTexts
{
    std::wstring minimum;
    std::wstring maximum;
    std::wstring step;
};

// Accepts the whole numbers within two inclusive bounds that are multiples of the step. Text is read in the given
// base; messages show the limits in decimal. The constructor raises the error of a limit that does not convert.
template <class Number>
class TValidatorNumericRange : public CValidatorBase
{
public:
    bool Validate(const ValidatorInput& input) override;

protected:
    TValidatorNumericRange(const RangeTexts& range, int base, const ITextResource* texts);

private:
    static Number ParseValue(const std::wstring& text, int base);
    static std::wstring FormatValue(Number value);
    static Number ParseLimit(const std::wstring& text, Number noLimit);
    bool IsMultipleOfStep(Number value) const;

    Number m_minimum;
    Number m_maximum;
    Number m_step;
    int m_base;
};

extern template class TValidatorNumericRange<std::uint32_t>;
extern template class TValidatorNumericRange<std::int64_t>;
extern template class TValidatorNumericRange<std::uint64_t>;

class CValidatorNumericRange final : public TValidatorNumericRange<std::int64_t>
{
public:
    CValidatorNumericRange(const RangeTexts& range, const ITextResource* texts)
        : TValidatorNumericRange(range, 10, texts)
    {}
};

class CValidatorNumericRangeUnsigned final : public TValidatorNumericRange<std::uint64_t>
{
public:
    CValidatorNumericRangeUnsigned(const RangeTexts& range, const ITextResource* texts)
        : TValidatorNumericRange(range, 10, texts)
    {}
};

// The two for bit patterns know no step, and take their bounds as C writes numbers: 15, 017 or 0x0F.
class CValidatorNumericRangeBase2 final : public TValidatorNumericRange<std::uint32_t>
{
public:
    CValidatorNumericRangeBase2(const RangeTexts& range, const ITextResource* texts)
        : TValidatorNumericRange({range.minimum, range.maximum, {}}, 2, texts)
    {}
};

class CValidatorNumericRangeBase16 final : public TValidatorNumericRange<std::uint32_t>
{
public:
    CValidatorNumericRangeBase16(const RangeTexts& range, const ITextResource* texts)
        : TValidatorNumericRange({range.minimum, range.maximum, {}}, 16, texts)
    {}
};
