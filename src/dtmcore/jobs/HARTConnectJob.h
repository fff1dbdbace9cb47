#pragma once

#include "driver/LongAddress.h"
#include "dtmbaselibrary/communication/JobConnectBase.h"

class CAddressMapping;
class CGeneralComponentsFactory;
class COnlineStateKeeper;

// Asks the device at a polling address who it is. All later frames of the connection go to that device's long address.
class CHARTConnectJob final : public CJobConnectBase
{
public:
    CHARTConnectJob(CGeneralComponentsFactory& factory, CAddressMapping& mapping, IJobEnvironment& environment,
                    COnlineStateKeeper& onlineState)
        : CJobConnectBase(environment), m_factory(factory), m_mapping(mapping), m_onlineState(onlineState)
    {}

    void Initialize(const std::wstring& invokeId, const std::wstring& request, IFdtCommunicationEvents* events);

private:
    void DoExecute(SchemaVersion& fdtVersion) override;
    Counted<IConnection> CreateConnection(IFdtCommunicationEvents* callback) override;

    LongAddress IdentifyDevice() const;

    CGeneralComponentsFactory& m_factory;
    CAddressMapping& m_mapping;
    COnlineStateKeeper& m_onlineState;
    std::uint8_t m_shortAddress = 0;
};
