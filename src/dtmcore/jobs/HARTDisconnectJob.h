#pragma once

#include "dtmbaselibrary/communication/JobDisconnectBase.h"

class CAddressMapping;
class COnlineStateKeeper;

// HART knows no connections, so nothing is sent: the device's address is forgotten.
class CHARTDisconnectJob final : public CJobDisconnectBase
{
public:
    CHARTDisconnectJob(CAddressMapping& mapping, IJobEnvironment& environment, COnlineStateKeeper& onlineState)
        : CJobDisconnectBase(environment), m_mapping(mapping), m_onlineState(onlineState)
    {}

    void Initialize(const std::wstring& invokeId, const std::wstring& request);

private:
    void DoExecute(IConnection& connection) override;

    CAddressMapping& m_mapping;
    COnlineStateKeeper& m_onlineState;
};
