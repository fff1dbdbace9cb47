#pragma once

#include "dtmbaselibrary/communication/CommonJobBase.h"
#include "dtmbaselibrary/communication/IConnection.h"

// A job for one open connection. It knows the connection by reference only and looks it up for each step, so that a
// connection that has ended meanwhile gets neither the work nor the answer.
class CConnectionJobBase : public CCommonJobBase
{
public:
    bool IsForReference(const std::wstring& reference) const final;

protected:
    using CCommonJobBase::CCommonJobBase;

    // The protocol work. It ends by posting its answer, or throws.
    virtual void DoExecute(IConnection& connection) = 0;

    // Throws for an empty text and for a reference of no open connection.
    void Bind(const Location& location, const std::wstring& invokeId, const std::wstring& reference);
    // The result is the answer when the work failed.
    std::optional<std::wstring> ExecuteOnConnection(const Location& location);
    void Post(std::wstring response);

    const std::wstring& InvokeId() const { return m_invokeId; }
    const std::wstring& Reference() const { return m_reference; }
    const std::wstring& Response() const { return m_response; }

private:
    // Null when the connection has gone, or has begun to end.
    Counted<IConnection> FindOpenConnection() const;

    std::wstring m_invokeId;
    std::wstring m_reference;
    std::wstring m_response;
};
