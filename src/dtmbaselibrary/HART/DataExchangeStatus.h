#pragma once

#include <cstdint>

// The two status bytes of a HART reply or burst frame.
struct CDataExchangeStatus
{
    // The first: the command's response code, or with its top bit set how the request was garbled on its way.
    std::uint8_t statusValue = 0;
    std::uint8_t deviceStatus = 0;

    bool IsCommandResponse() const { return (statusValue & 0x80) == 0; }
};
