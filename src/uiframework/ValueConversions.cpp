/*
 * Converts between numbers and the text shown or typed in the UI. Conversions to bool, long,
 * unsigned long and byte are passed on to CConversions, and the 16-bit one narrows the result of
 * the long one. The 64-bit and floating-point ones parse here and report failure by exceptions
 * with the shared messages. LeadingNumber stands apart, since it tolerates text after the number.
 */
#include "uiframework/ValueConversions.h"

#include "dtmbaselibrary/foundation/Conversions.h"
#include "platform/Text.h"
#include "uiframework/TextFunctions.h"

#include <cerrno>
#include <charconv>
#include <cwchar>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

constexpr char kEmptyInput[] = "Input is empty";
constexpr char kInvalidFormat[] = "Input format is not valid";
constexpr char kOutOfRange[] = "Value is out of range";

// Unlike the 32-bit conversions, it takes a number that does not fit for a format error.
template <class Number>
Number ParseDecimal(std::wstring_view input)
{
    const std::wstring trimmed = text::Trim(input);
    if (trimmed.empty())
        throw std::invalid_argument(kEmptyInput);
    // std::from_chars accepts a minus but no plus, so "+42" is passed as "42". "+-5" keeps its
    // plus and is therefore rejected instead of being read as -5.
    const bool hasPlus = trimmed.starts_with(L'+') && !trimmed.starts_with(L"+-");
    const std::string digits = ToUtf8(trimmed.substr(hasPlus ? 1 : 0));
    const char* end = digits.data() + digits.size();
    Number value{};
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Stopping early is an error too: for "12x" the parser stops at the x, short of the end.
    if (error != std::errc() || stop != end)
        throw std::runtime_error(kInvalidFormat);
    return value;
}

} // namespace

std::wstring ULongToText(unsigned long value)
{
    return std::to_wstring(value);
}

std::wstring UIntToText(unsigned value)
{
    return std::to_wstring(value);
}

std::wstring Int64ToText(std::int64_t value)
{
    return std::to_wstring(value);
}

std::wstring UInt64ToText(std::uint64_t value)
{
    return std::to_wstring(value);
}

std::wstring DoubleToText(double value, int decimals)
{
    // The stream takes its decimal separator from the global C++ locale, while TextToDouble
    // follows the C locale; a round trip needs the two to agree.
    std::wostringstream stream;
    stream << std::fixed << std::setprecision(decimals) << value;
    return stream.str();
}

bool TextToBool(std::wstring_view text)
{
    return CConversions::StringToBool(text);
}

long TextToLong(std::wstring_view text, int base)
{
    return CConversions::StringToLong(text, base);
}

std::int16_t TextToInt16(std::wstring_view text, int base)
{
    const long value = TextToLong(text, base);
    // 40000 fits a long but exceeds 32767, so it is refused here instead of wrapping.
    if (!std::in_range<std::int16_t>(value))
        throw std::runtime_error(kOutOfRange);
    return static_cast<std::int16_t>(value);
}

unsigned long TextToULong(std::wstring_view text, int base)
{
    return CConversions::StringToULong(text, base);
}

std::uint8_t TextToByte(std::wstring_view text, int base)
{
    return CConversions::StringToByte(text, base);
}

double TextToDouble(std::wstring_view text)
{
    if (text.empty())
        throw std::invalid_argument(kEmptyInput);
    // wcstod needs a terminator, which a string view does not promise.
    const std::wstring terminated(text);
    wchar_t* stop = nullptr;
    // wcstod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double value = std::wcstod(terminated.c_str(), &stop);
    const int error = std::exchange(errno, 0);
    // Tested before the range, so "1e999x" counts as a format error. Blanks alone end up here as
    // well, because nothing is converted.
    if (stop != terminated.c_str() + terminated.size())
        throw std::runtime_error(kInvalidFormat);
    if (error == ERANGE)
        throw std::runtime_error(kOutOfRange);
    return value;
}

std::int64_t TextToInt64(std::wstring_view text)
{
    return ParseDecimal<std::int64_t>(text);
}

std::uint64_t TextToUInt64(std::wstring_view text)
{
    return ParseDecimal<std::uint64_t>(text);
}

unsigned long LeadingNumber(std::wstring_view text)
{
    return std::wcstoul(std::wstring(text).c_str(), nullptr, 10);
}
