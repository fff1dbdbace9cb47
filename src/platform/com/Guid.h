/*
 * Turns the text of a GUID into its value at compile time and declares the conversion back to
 * text. The parser compares each character with a fixed shape, collects 16 bytes in written order
 * and then assembles the fields from them.
 */
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace com {

// A GUID constant written as the registry shows it: com::Guid("{036D1490-387B-11D4-86E1-00E0987270B9}").
// A malformed text does not compile.
consteval GUID Guid(std::string_view text)
{
    constexpr std::string_view kShape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    if (text.size() != kShape.size())
        throw "a GUID has 38 characters";

    std::uint8_t bytes[16] = {};
    for (std::size_t index = 0, digits = 0; index < text.size(); ++index) {
        const std::size_t digit = kDigits.find(text[index]);
        // A throw cannot be part of a constant expression, so reaching one stops the compilation.
        if (kShape[index] == 'X' ? digit == kDigits.npos : text[index] != kShape[index])
            throw "a GUID is upper-case hexadecimal digits in braces";
        if (kShape[index] == 'X') {
            // Two digits share a byte, the first ending up in the upper half: '3' and then '6'
            // give 0x36.
            std::uint8_t& byte = bytes[digits++ / 2];
            byte = static_cast<std::uint8_t>(byte << 4 | digit);
        }
    }
    // The first three fields are numbers, so their bytes are joined with the highest first: 0x036D
    // and 0x1490 make 0x036D1490. The last eight bytes keep their written order.
    const auto word = [&](int first) { return static_cast<WORD>(bytes[first] << 8 | bytes[first + 1]); };
    return {static_cast<DWORD>(word(0)) << 16 | word(2),
            word(4),
            word(6),
            {bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]}};
}

// In upper case and braces.
std::wstring ToString(const GUID& guid);

} // namespace com
