#pragma once

#include "modemaccess/HARTModemAccess.h"
#include "modemaccess/IHARTFunctions.h"

// Scans and address changes, as sequences of exchanges on the modem's present line. Holds no lock between them.
class CHARTFunctions final : public IHARTFunctions
{
public:
    explicit CHARTFunctions(const CHARTModemAccess& modem) : m_modem(modem) {}

    bool ScanAddressRange(std::uint8_t first, std::uint8_t last, IScanCallback* cancelPoll,
                          IProgressNotification* progress, BSTR* resultXml) override;
    bool Scan(IScanCallback* cancelPoll, IProgressNotification* progress, BSTR* resultXml) override;
    bool SetDeviceAddress(int oldAddress, int newAddress) override;

private:
    const CHARTModemAccess& m_modem;
};
