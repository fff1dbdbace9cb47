/*
 * Opens a HART connection by asking the device at a short address to identify itself. Initialize
 * takes that address from the request, and DoExecute then identifies the device, stores its long
 * address under the connection's reference and reports the outcome. The online state is told of
 * the attempt first and of its success or failure afterwards.
 */
#include "dtmcore/jobs/HARTConnectJob.h"

#include "dtmbaselibrary/HART/HartXMLBuilder.h"
#include "dtmbaselibrary/HART/HartXMLExtractor.h"
#include "dtmcore/jobs/AddressMapping.h"
#include "dtmcore/jobs/BurstConnection.h"
#include "dtmcore/jobs/HartModem.h"
#include "dtmcore/jobs/OnlineStateKeeper.h"

namespace {

constexpr std::uint8_t kReadUniqueIdentifier = 0;

// Places in that command's reply.
constexpr std::size_t kManufacturerId = 1;
constexpr std::size_t kDeviceType = 2;
constexpr std::size_t kDeviceId = 9;
// The device id is the last field read, at places 9, 10 and 11, so 12 bytes are needed; a reply of
// 11 is refused.
constexpr std::size_t kIdentitySize = 12;

} // namespace

void CHARTConnectJob::Initialize(const std::wstring& invokeId, const std::wstring& request,
                                 IFdtCommunicationEvents* events)
{
    CHartXMLExtractor extractor;
    extractor.LoadXML(request);
    m_shortAddress = extractor.GetShortAddress();
    InitializeBase(invokeId, events);
    AnnouncedVersion().Parse(L"1.21");
}

Counted<IConnection> CHARTConnectJob::CreateConnection(IFdtCommunicationEvents* callback)
{
    // The burst job casts its connection to this type, so a plain CConnection would make it throw.
    const auto connection = MakeCounted<CBurstConnection>();
    connection->Attach(callback);
    return connection;
}

void CHARTConnectJob::DoExecute(SchemaVersion&)
{
    const CHartXMLBuilder builder;
    const std::wstring reference = Connection().GetConnectionId();
    std::wstring answer;

    m_onlineState.OnConnecting();
    try {
        const LongAddress address = IdentifyDevice();
        // Built before the mapping is set, so that a failure here leaves no address behind for a
        // connection that is reported as failed.
        answer = builder.CreateConnectResponse({}, PreambleCountOf(m_factory), IsPrimaryMaster(m_factory), reference,
                                               m_shortAddress);
        m_mapping.Set(reference, address);
    } catch (...) {
        // Leaves the connecting state that OnConnecting announced; the error document is made
        // inside the handler because it describes the current exception.
        m_onlineState.OnConnectFailed();
        SetResult(false, builder.CreateCommunicationError(CommunicationError::NoConnection, {}, {},
                                                          DescriptorOfCurrentException()));
        return;
    }
    // Comes after the mapping, so the reference can already be looked up when the connection
    // counts as online.
    m_onlineState.OnConnected(reference);
    SetResult(true, std::move(answer));
}

LongAddress CHARTConnectJob::IdentifyDevice() const
{
    // The short address serves for this one command only, as the long address is not known until
    // the reply is decoded.
    CHartMessage request = NewRequest(m_factory, kReadUniqueIdentifier);
    request.SetShortAddress(m_shortAddress);
    request.Encode();

    const HartReply reply = TransactAndDecode(ModemOf(m_factory), request);
    if (!reply.status.IsCommandResponse() || reply.data.size() < kIdentitySize)
        throw std::runtime_error(kInvalidReturnFrame);

    const auto& data = reply.data;
    // Other bits in the manufacturer byte are masked off, so that the stored address compares
    // equal to others for the same device.
    return {.manufacturerId = static_cast<std::uint8_t>(data[kManufacturerId] & LongAddress::kManufacturerMask),
            .deviceType = data[kDeviceType],
            .deviceId = {data[kDeviceId], data[kDeviceId + 1], data[kDeviceId + 2]}};
}
