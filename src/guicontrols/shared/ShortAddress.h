#pragma once

#include "uiframework/ValueConversions.h"

#include <exception>
#include <optional>

inline constexpr std::uint8_t kHighestShortAddress = 63;

// Nothing for a text that is not a number from 0 to 255.
inline std::optional<std::uint8_t> ToAddress(std::wstring_view text)
{
    try {
        return TextToByte(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
