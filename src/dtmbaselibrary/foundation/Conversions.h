#pragma once

#include <wtypes.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Numbers, flags and bytes to their texts and back. Bad input raises a standard exception:
// "Input is empty", "Input format is not valid" or "Value is out of range".
class CConversions final
{
public:
    static std::wstring BoolToString(bool value);
    static std::wstring VariantBoolToString(VARIANT_BOOL value);
    static std::wstring LongToString(long value);
    static std::wstring ULongToString(unsigned long value);
    static std::wstring IntToString(int value);
    static std::wstring UIntToString(unsigned value);
    static std::wstring ByteToString(std::uint8_t value);

    // Two upper-case digits for each byte.
    static std::wstring BytesToHexString(std::span<const std::uint8_t> bytes);
    // Refuses bytes without a count, and a count without bytes.
    static std::wstring BytesToHexString(const std::uint8_t* bytes, std::size_t count);
    // The reverse: pairs of hexadecimal digits of either case, and nothing else.
    static std::vector<std::uint8_t> to_byte_array(std::wstring_view hex);

    // "1" and "true"; "0", "false" and the empty text.
    static bool StringToBool(std::wstring_view text);
    static long StringToLong(std::wstring_view text, int radix = 10);
    static unsigned long StringToULong(std::wstring_view text, int radix = 10);
    static std::uint8_t StringToByte(std::wstring_view text, int radix = 10);
};
