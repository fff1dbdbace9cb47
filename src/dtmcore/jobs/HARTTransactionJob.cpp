#include "dtmcore/jobs/HARTTransactionJob.h"

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/HART/HartXMLBuilder.h"
#include "dtmbaselibrary/HART/HartXMLExtractor.h"
#include "dtmcore/jobs/AddressMapping.h"
#include "dtmcore/jobs/BurstConnection.h"
#include "dtmcore/jobs/HartModem.h"

namespace {

constexpr const wchar_t* kParseRequest = L"CHARTTransactionJob::ParseRequest";

constexpr std::uint8_t kReadBurstConfiguration = 105;
constexpr std::size_t kBurstConfigurationSize = 6;
constexpr std::uint8_t kBurstModeOn = 1;
constexpr DWORD kBurstWaitMilliseconds = 1000;

} // namespace

void CHARTTransactionJob::ParseRequest(const std::wstring& invokeId, const std::wstring& request)
{
    CHartXMLExtractor extractor;
    extractor.LoadXML(request);
    m_kind = KindOf(extractor.GetFirstChildName());

    if (m_kind == Kind::DataExchange) {
        m_command = extractor.GetCommandNumber();
        if (const std::wstring hex = extractor.GetByteArray(); !hex.empty())
            m_data.SetHexString(hex);
        if (m_data.GetSize() > CHartMessage::kMaxDataSize)
            throw CBaseException(kParseRequest, ErrorCode::InvalidCommunicationData);
    }
    InitializeBase(invokeId, extractor.GetCommunicationReference());
}

CHARTTransactionJob::Kind CHARTTransactionJob::KindOf(std::wstring_view requestName)
{
    static constexpr std::pair<std::wstring_view, Kind> kKinds[] = {
        {L"DataExchangeRequest", Kind::DataExchange},
        {L"SubscribeRequest", Kind::Subscribe},
        {L"UnsubscribeRequest", Kind::Unsubscribe},
    };
    const std::size_t colon = requestName.find(L':');
    const std::wstring_view localName = colon == requestName.npos ? requestName : requestName.substr(colon + 1);
    for (const auto& [name, kind] : kKinds) {
        if (name == localName)
            return kind;
    }
    throw CBaseException(kParseRequest, ErrorCode::NoJobForRequest, requestName);
}

void CHARTTransactionJob::DoExecute(IConnection& connection)
{
    switch (m_kind) {
    case Kind::DataExchange:
        return ExchangeData(connection);
    case Kind::Subscribe:
        return Subscribe(connection);
    case Kind::Unsubscribe:
        return Unsubscribe(connection);
    }
}

CHartMessage CHARTTransactionJob::BuildFrame(std::uint8_t command, const CBinaryData& data) const
{
    const LongAddress address = m_mapping.Lookup(Reference());
    CHartMessage request = NewRequest(m_factory, command);
    request.SetLongAddress(address);
    request.SetDataToBuffer(data.GetData(), data.GetSize());
    return request;
}

void CHARTTransactionJob::ExchangeData(IConnection& connection)
{
    const CHartMessage request = BuildFrame(m_command, m_data);
    IHARTModemAccess& modem = ModemOf(m_factory);
    const CHartXMLBuilder builder;
    std::wstring answer;
    try {
        const HartReply reply = TransactAndDecode(modem, request);
        answer = builder.CreateDataExchangeResponse(m_command, Reference(), reply.status,
                                                    CConversions::BytesToHexString(reply.data), false);
    } catch (...) {
        answer = builder.CreateCommunicationError(CommunicationError::Abort, {}, {}, DescriptorOfCurrentException());
        // The client may send more before it hears of the abort, even while it reads this answer. None of that may be
        // taken, nor reach the device.
        connection.MarkEnding();
        m_mapping.Erase(Reference());
        SetResponse(std::move(answer));
        Environment().AbortConnection(Reference());
        return;
    }
    SetResponse(std::move(answer));
}

bool CHARTTransactionJob::CheckBurstMode() const noexcept
{
    try {
        const HartReply reply = TransactAndDecode(ModemOf(m_factory), BuildFrame(kReadBurstConfiguration, {}));
        return reply.status.statusValue == 0 && reply.data.size() == kBurstConfigurationSize &&
               reply.data.front() == kBurstModeOn;
    } catch (...) {
        // Many devices do not know the command, and listening tells as well.
        return false;
    }
}

void CHARTTransactionJob::Subscribe(IConnection& connection)
{
    bool detected = false;
    if (auto* burst = dynamic_cast<CBurstConnection*>(&connection)) {
        detected = CheckBurstMode();
        if (!detected) {
            burst->SetWaiting(true);
            detected = burst->WaitForBurstFrame(kBurstWaitMilliseconds);
            burst->SetWaiting(false);
        }
        if (detected) {
            burst->SetSubscriberInvokeId(InvokeId());
            burst->SetSubscribed(true);
        }
    }
    const CHartXMLBuilder builder(CHartXMLBuilder::kBurstVersion);
    SetResponse(builder.CreateSubscribeResponse(Reference(), detected, CommunicationError::None));
}

void CHARTTransactionJob::Unsubscribe(IConnection& connection)
{
    if (auto* burst = dynamic_cast<CBurstConnection*>(&connection))
        burst->SetSubscribed(false);
    const CHartXMLBuilder builder(CHartXMLBuilder::kBurstVersion);
    SetResponse(builder.CreateUnsubscribeResponse(Reference(), CommunicationError::None));
}
