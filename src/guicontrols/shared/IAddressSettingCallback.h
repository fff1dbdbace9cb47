#pragma once

#include <cstdint>

// How the list that owns the address rows writes a new address into the system.
class IAddressSettingCallback
{
public:
    virtual ~IAddressSettingCallback() = default;

    // The address of the selected row; 0 when there is none.
    virtual std::uint8_t GetCurrentAddress() = 0;

    // Both are true when the row has the new address now.
    virtual bool ApplyAddressToSelection(std::uint8_t oldAddress, std::uint8_t newAddress) = 0;
    virtual bool ApplyAddress(std::uint8_t oldAddress, std::uint8_t newAddress, int row) = 0;
};
