#pragma once

#include <chrono>

namespace driver {

using Clock = std::chrono::steady_clock;

inline constexpr unsigned kBaudRate = 1200;

// How long so many characters take on the line, rounded down.
constexpr std::chrono::milliseconds TransmitTime(std::size_t characters)
{
    constexpr std::size_t kBitsPerCharacter = 11; // start, data, parity, stop
    return std::chrono::milliseconds(characters * kBitsPerCharacter * 1000 / kBaudRate);
}

} // namespace driver
