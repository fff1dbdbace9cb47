#pragma once

#include <array>
#include <cstdint>

// The unique address of a HART device, in the order in which it travels on the wire.
struct LongAddress
{
    // The two upper bits of the first address byte belong to the master and burst flags.
    static constexpr std::uint8_t kManufacturerMask = 0x3F;

    std::uint8_t manufacturerId = 0; // low six bits only
    std::uint8_t deviceType = 0;
    std::array<std::uint8_t, 3> deviceId{}; // most significant byte first

    bool operator==(const LongAddress&) const = default;
};

static_assert(sizeof(LongAddress) == 5);
