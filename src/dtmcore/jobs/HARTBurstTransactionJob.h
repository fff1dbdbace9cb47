#pragma once

#include "dtmbaselibrary/communication/JobTransactionBase.h"
#include "modemaccess/HartMessage.h"

// One burst frame on its way to one subscriber. Made on the driver's reader thread, so its set-up uses no COM.
class CHARTBurstTransactionJob final : public CJobTransactionBase
{
public:
    explicit CHARTBurstTransactionJob(IJobEnvironment& environment) : CJobTransactionBase(environment) {}

    void DecodeFrame(const std::wstring& invokeId, const std::wstring& reference, std::span<const std::uint8_t> frame);

private:
    void DoExecute(IConnection& connection) override;

    CHartMessage m_frame;
};
