/*
 * Reads decimal text into a byte by clamping, not wrapping: "300" gives 255 and "-5" gives 0.
 */
#include "modemaccess/Utilities.h"

#include <algorithm>
#include <cstdlib>

std::uint8_t Utilities::to_unsigned_int8(const char* text)
{
    const long value = text ? std::strtol(text, nullptr, 10) : 0;
    return static_cast<std::uint8_t>(std::clamp<long>(value, 0, UINT8_MAX));
}
