#pragma once

#include "driver/IHARTDriverCallBack.h"
#include "modemaccess/HartMessage.h"

// A HART modem on a serial port. Any thread; exchanges take their turns in the order of the calls.
class IHARTModemAccess
{
public:
    // Closes an earlier set-up and opens the port: 0 when the modem is ready. With emulatedAccess the driver keys the
    // modem itself and does not ask for DSR. The call-back, which may be null, gets every sound burst frame with a
    // long address until Close returns.
    virtual int Setup(const wchar_t* port, bool emulatedAccess, bool secondaryMaster, int preambles, int retries,
                      int scanStartAddress, int scanEndAddress, IHARTDriverCallBack* callback) = 0;
    // Opens the port of the last set-up unless it is open. True when it is open afterwards.
    virtual bool Open() = 0;
    // Waits for the running exchange, ends a scan and closes the port. Exchanges that wait their turn throw.
    virtual void Close() = 0;

    // Sends the request, which need not be encoded, and returns the device's reply. Throws a standard exception when
    // no reply came after the retries, when the port fails and when the modem is not open.
    virtual CHartMessage Transact(const CHartMessage& request) = 0;

protected:
    ~IHARTModemAccess() = default;
};
