/*
 * Closes a connection in two steps: Execute does the protocol work while the connection is still
 * listed, and SendResponse takes it off the list only if that work succeeded.
 */
#include "dtmbaselibrary/communication/JobDisconnectBase.h"

#include "dtmbaselibrary/communication/IConnectionList.h"
#include "interfaces/FdtCalls.h"

void CJobDisconnectBase::InitializeBase(const std::wstring& invokeId, const std::wstring& reference)
{
    Bind(L"CJobDisconnectBase::InitializeBase", invokeId, reference);
}

void CJobDisconnectBase::Execute()
{
    if (auto answer = ExecuteOnConnection(L"CJobDisconnectBase::Execute"))
        SetResult(false, std::move(*answer));
}

void CJobDisconnectBase::SetResult(bool success, std::wstring response)
{
    m_success = success;
    Post(std::move(response));
}

void CJobDisconnectBase::SendResponse()
{
    IConnectionList& list = Environment().GetConnectionList();
    const auto connection = m_success ? list.RemoveConnection(Reference()) : list.FindConnection(Reference());
    // Null when an abort has taken the connection meanwhile; its client then gets no disconnect
    // response.
    if (!connection)
        return;

    Deliver(L"CJobDisconnectBase::SendResponse", [&] {
        if (const auto events = connection->GetInterface())
            fdt::OnDisconnectResponse(events.Get(), InvokeId(), Response());
    });
    // Cleared directly, without a CJobDestroyConnection, since this already runs on the completion
    // thread.
    if (m_success)
        connection->Clear();
}
