#include "dtmbaselibrary/communication/JobTransactionBase.h"

#include "dtmbaselibrary/communication/IConnectionList.h"
#include "interfaces/FdtCalls.h"

void CJobTransactionBase::InitializeBase(const std::wstring& invokeId, const std::wstring& reference)
{
    Bind(L"CJobTransactionBase::InitializeBase", invokeId, reference);
}

void CJobTransactionBase::Execute()
{
    if (auto answer = ExecuteOnConnection(L"CJobTransactionBase::Execute"))
        SetResponse(std::move(*answer));
}

void CJobTransactionBase::SendResponse()
{
    Deliver(L"CJobTransactionBase::SendResponse", [this] {
        const auto connection = Environment().GetConnectionList().FindConnection(Reference());
        if (const auto events = connection ? connection->GetInterface() : nullptr)
            fdt::OnTransactionResponse(events.Get(), InvokeId(), Response());
    });
}
