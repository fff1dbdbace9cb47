#pragma once

#include <cstdint>
#include <wtypes.h>

struct IProgressNotification;

// Polled between the exchanges of a scan, on the scanning thread.
class IScanCallback
{
public:
    virtual bool IsCancelled() = 0;

protected:
    ~IScanCallback() = default;
};

// Functions on the whole loop. Any thread; they block it, and other exchanges go on between theirs. All throw a
// standard exception when the modem is not open or the port fails.
class IHARTFunctions
{
public:
    // Polls the short addresses from first to last (at most 63) and reads the tag of each device that answers.
    // resultXml gets the scan identification document, which the caller frees and CScanDeviceIdentificationList reads.
    // False when the scan was cancelled, through cancelPoll or the progress answer, or ended by closing the modem; the
    // document then lists what was found until then. Each pointer may be null.
    virtual bool ScanAddressRange(std::uint8_t first, std::uint8_t last, IScanCallback* cancelPoll,
                                  IProgressNotification* progress, BSTR* resultXml) = 0;
    // The same over the range of the modem's set-up.
    virtual bool Scan(IScanCallback* cancelPoll, IProgressNotification* progress, BSTR* resultXml) = 0;

    // Gives the device at oldAddress another short address. True, with nothing sent, when the two are equal. False
    // for an address outside 0 to 63, when a device answers at newAddress, and when the device is silent or refuses.
    virtual bool SetDeviceAddress(int oldAddress, int newAddress) = 0;

protected:
    ~IHARTFunctions() = default;
};
