#pragma once

#include "dtmbaselibrary/communication/ConnectionJobBase.h"

// A job that closes its connection. The connection stays open when the protocol work fails.
class CJobDisconnectBase : public CConnectionJobBase
{
public:
    void Execute() final;
    void SendResponse() final;

protected:
    using CConnectionJobBase::CConnectionJobBase;

    void InitializeBase(const std::wstring& invokeId, const std::wstring& reference);
    void SetResult(bool success, std::wstring response);
    void SetResponse(std::wstring response) { SetResult(true, std::move(response)); }

private:
    bool m_success = true;
};
