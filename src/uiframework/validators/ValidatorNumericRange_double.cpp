#include "uiframework/validators/ValidatorNumericRange_double.h"

#include "uiframework/ValueConversions.h"

#include <cmath>
#include <cwchar>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kTolerance = 0.00001;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double ParseBound(const std::wstring& text, double noBound)
{
    return text.empty() ? noBound : TextToDouble(text);
}

bool IsAtMost(double value, double bound)
{
    return value <= bound || std::abs(value - bound) <= kTolerance;
}

} // namespace

CValidatorNumericRange_double::CValidatorNumericRange_double(const RangeTexts& range, const ITextResource* texts,
                                                             std::wstring format)
    : CValidatorBase(texts), m_minimum(ParseBound(range.minimum, -kInfinity)),
      m_maximum(ParseBound(range.maximum, kInfinity)), m_format(format.empty() ? L"%g" : std::move(format))
{}

bool CValidatorNumericRange_double::Validate(const ValidatorInput& input)
{
    double value = 0;
    try {
        const auto* text = std::get_if<std::wstring>(&input);
        value = text != nullptr ? TextToDouble(*text) : std::get<std::uint32_t>(input);
    } catch (const std::exception&) {
        return Refuse(TextId::NotAFloatingNumber);
    }
    if (IsAtMost(m_minimum, value) && IsAtMost(value, m_maximum))
        return Accept();
    return RefuseOutOfRange(FormatValue(m_minimum), FormatValue(m_maximum));
}

std::wstring CValidatorNumericRange_double::FormatValue(double value) const
{
    // Room for the largest double in fixed notation.
    wchar_t text[512] = {};
    std::swprintf(text, std::size(text) - 1, m_format.c_str(), value);
    return text;
}
