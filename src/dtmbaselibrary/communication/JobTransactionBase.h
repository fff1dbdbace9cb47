#pragma once

#include "dtmbaselibrary/communication/ConnectionJobBase.h"

// A job that answers through OnTransactionResponse.
class CJobTransactionBase : public CConnectionJobBase
{
public:
    void Execute() final;
    void SendResponse() final;

protected:
    using CConnectionJobBase::CConnectionJobBase;

    void InitializeBase(const std::wstring& invokeId, const std::wstring& reference);
    void SetResponse(std::wstring response) { Post(std::move(response)); }
};
