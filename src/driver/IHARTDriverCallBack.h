#pragma once

#include "driver/LongAddress.h"

// Receives the frames that devices in burst mode send. Called on the driver's reader thread, which does nothing else
// meanwhile: return quickly, and call neither the driver nor the modem access.
class IHARTDriverCallBack
{
public:
    // The frame runs from its first preamble to its checksum and is valid only during the call.
    virtual void OnBurstFrame(LongAddress address, const unsigned char* frame, unsigned int length) = 0;

protected:
    ~IHARTDriverCallBack() = default;
};
