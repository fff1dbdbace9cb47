#pragma once

#include "dtmbaselibrary/communication/CommonJobBase.h"
#include "dtmbaselibrary/communication/IConnection.h"
#include "dtmbaselibrary/communication/SchemaVersion.h"

// A job that opens a connection. It owns the connection's record, which enters the list only on success.
class CJobConnectBase : public CCommonJobBase
{
public:
    void Execute() final;
    void SendResponse() final;

protected:
    using CCommonJobBase::CCommonJobBase;

    // The protocol work. It ends with SetResult, or throws.
    virtual void DoExecute(SchemaVersion& fdtVersion) = 0;
    virtual Counted<IConnection> CreateConnection(IFdtCommunicationEvents* callback);

    void InitializeBase(const std::wstring& invokeId, IFdtCommunicationEvents* callback);
    void SetResult(bool success, std::wstring response);

    IConnection& Connection() const { return *m_connection; }
    // What the channel announces to a client of FDT 1.2.1. Left at zero, nothing is announced.
    SchemaVersion& AnnouncedVersion() { return m_fdtVersion; }

private:
    std::wstring CreateParentInformation() const;

    std::wstring m_invokeId;
    Counted<IConnection> m_connection;
    bool m_success = false;
    std::wstring m_response;
    SchemaVersion m_fdtVersion;
};
