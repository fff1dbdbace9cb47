/*
 * Turns one received burst frame into a data exchange response in two stages: DecodeFrame checks
 * and stores the frame, and DoExecute later builds the document from it.
 */
#include "dtmcore/jobs/HARTBurstTransactionJob.h"

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/HART/HartXMLBuilder.h"
#include "dtmcore/jobs/BurstConnection.h"
#include "dtmcore/jobs/HartModem.h"

void CHARTBurstTransactionJob::DecodeFrame(const std::wstring& invokeId, const std::wstring& reference,
                                           std::span<const std::uint8_t> frame)
{
    // A frame that does not decode throws before the base is initialized, so such a job must not
    // be run.
    if (!m_frame.Decode(frame.data(), frame.size()))
        throw CBaseException(L"CHARTBurstTransactionJob::DecodeFrame", ErrorCode::InvalidCommunicationData);
    InitializeBase(invokeId, reference);
}

void CHARTBurstTransactionJob::DoExecute(IConnection& connection)
{
    // The frame may have been queued behind the request that ended the subscription.
    if (!dynamic_cast<CBurstConnection&>(connection).IsSubscribed())
        return;

    const HartReply burst(m_frame);
    const CHartXMLBuilder builder(CHartXMLBuilder::kBurstVersion);
    // The payload goes into the document as hexadecimal text, next to the command and status taken
    // from the same frame.
    SetResponse(builder.CreateDataExchangeResponse(burst.command, Reference(), burst.status,
                                                   CConversions::BytesToHexString(burst.data), true));
}
