#include "uiframework/validators/ValidatorNumericRange.h"

#include "uiframework/ValueConversions.h"

#include <limits>
#include <stdexcept>

namespace {

constexpr int kBaseFromPrefix = 0;

} // namespace

template <class Number>
TValidatorNumericRange<Number>::TValidatorNumericRange(const RangeTexts& range, int base, const ITextResource* texts)
    : CValidatorBase(texts), m_minimum(ParseLimit(range.minimum, std::numeric_limits<Number>::min())),
      m_maximum(ParseLimit(range.maximum, std::numeric_limits<Number>::max())), m_step(ParseLimit(range.step, 0)),
      m_base(base)
{}

template <class Number>
bool TValidatorNumericRange<Number>::Validate(const ValidatorInput& input)
{
    Number value = 0;
    try {
        const auto* text = std::get_if<std::wstring>(&input);
        value = text != nullptr ? ParseValue(*text, m_base) : std::get<std::uint32_t>(input);
    } catch (const std::exception&) {
        return Refuse(TextId::NotAWholeNumber);
    }
    if (value < m_minimum || value > m_maximum)
        return RefuseOutOfRange(FormatValue(m_minimum), FormatValue(m_maximum));
    if (!IsMultipleOfStep(value))
        return Refuse(TextId::NotDivisibleByStep, {{L"{step}", FormatValue(m_step)}});
    return Accept();
}

template <class Number>
Number TValidatorNumericRange<Number>::ParseValue(const std::wstring& text, [[maybe_unused]] int base)
{
    if constexpr (std::is_same_v<Number, std::uint32_t>) {
        return TextToULong(text, base);
    } else if constexpr (std::is_signed_v<Number>) {
        return TextToInt64(text);
    } else {
        return TextToUInt64(text);
    }
}

template <class Number>
std::wstring TValidatorNumericRange<Number>::FormatValue(Number value)
{
    return std::to_wstring(value);
}

template <class Number>
Number TValidatorNumericRange<Number>::ParseLimit(const std::wstring& text, Number noLimit)
{
    return text.empty() ? noLimit : ParseValue(text, kBaseFromPrefix);
}

template <class Number>
bool TValidatorNumericRange<Number>::IsMultipleOfStep(Number value) const
{
    // The processor traps when the smallest signed number is divided by -1.
    const bool isMinusOne = std::is_signed_v<Number> && m_step == static_cast<Number>(-1);
    return m_step == 0 || isMinusOne || value % m_step == 0;
}

template class TValidatorNumericRange<std::uint32_t>;
template class TValidatorNumericRange<std::int64_t>;
template class TValidatorNumericRange<std::uint64_t>;
