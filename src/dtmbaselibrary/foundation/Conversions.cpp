#include "dtmbaselibrary/foundation/Conversions.h"

#include <cerrno>
#include <cwchar>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kInvalidFormat = "Input format is not valid";
constexpr const char* kOutOfRange = "Value is out of range";

template <class Number>
Number Parse(std::wstring_view text, int radix, Number (*convert)(const wchar_t*, wchar_t**, int))
{
    if (text.empty())
        throw std::invalid_argument("Input is empty");

    const std::wstring terminated(text);
    wchar_t* end = nullptr;
    errno = 0;
    const Number value = convert(terminated.c_str(), &end, radix);
    const bool overflowed = std::exchange(errno, 0) == ERANGE;

    if (end != terminated.c_str() + terminated.size())
        throw std::runtime_error(kInvalidFormat);
    if (overflowed)
        throw std::runtime_error(kOutOfRange);
    return value;
}

int HexDigitValue(wchar_t digit)
{
    if (digit >= L'0' && digit <= L'9')
        return digit - L'0';
    if (digit >= L'A' && digit <= L'F')
        return digit - L'A' + 10;
    if (digit >= L'a' && digit <= L'f')
        return digit - L'a' + 10;
    throw std::runtime_error(kInvalidFormat);
}

} // namespace

std::wstring CConversions::BoolToString(bool value)
{
    return value ? L"1" : L"0";
}

std::wstring CConversions::VariantBoolToString(VARIANT_BOOL value)
{
    return value == VARIANT_TRUE ? L"VARIANT_TRUE" : L"VARIANT_FALSE";
}

std::wstring CConversions::LongToString(long value)
{
    return std::to_wstring(value);
}

std::wstring CConversions::ULongToString(unsigned long value)
{
    return std::to_wstring(value);
}

std::wstring CConversions::IntToString(int value)
{
    return std::to_wstring(value);
}

std::wstring CConversions::UIntToString(unsigned value)
{
    return std::to_wstring(value);
}

std::wstring CConversions::ByteToString(std::uint8_t value)
{
    return std::to_wstring(value);
}

std::wstring CConversions::BytesToHexString(std::span<const std::uint8_t> bytes)
{
    constexpr std::wstring_view kDigits = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte / 16];
        text += kDigits[byte % 16];
    }
    return text;
}

std::wstring CConversions::BytesToHexString(const std::uint8_t* bytes, std::size_t count)
{
    if ((bytes == nullptr) != (count == 0))
        throw std::invalid_argument("Input values are inconsistent");
    return BytesToHexString({bytes, count});
}

std::vector<std::uint8_t> CConversions::to_byte_array(std::wstring_view hex)
{
    if (hex.size() % 2 != 0)
        throw std::invalid_argument("Invalid argument at CConversions::to_byte_array");

    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t at = 0; at < hex.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>(HexDigitValue(hex[at]) * 16 + HexDigitValue(hex[at + 1])));
    return bytes;
}

bool CConversions::StringToBool(std::wstring_view text)
{
    if (text == L"1" || text == L"true")
        return true;
    if (text == L"0" || text == L"false" || text.empty())
        return false;
    throw std::runtime_error(kInvalidFormat);
}

long CConversions::StringToLong(std::wstring_view text, int radix)
{
    return Parse<long>(text, radix, &std::wcstol);
}

unsigned long CConversions::StringToULong(std::wstring_view text, int radix)
{
    // wcstoul takes a minus sign, also behind white space, and wraps the value round.
    if (text.find(L'-') != std::wstring_view::npos)
        throw std::runtime_error(kInvalidFormat);
    return Parse<unsigned long>(text, radix, &std::wcstoul);
}

std::uint8_t CConversions::StringToByte(std::wstring_view text, int radix)
{
    const unsigned long value = StringToULong(text, radix);
    if (value > std::numeric_limits<std::uint8_t>::max())
        throw std::runtime_error(kOutOfRange);
    return static_cast<std::uint8_t>(value);
}
