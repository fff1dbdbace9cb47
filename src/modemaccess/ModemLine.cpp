#include "modemaccess/ModemLine.h"

#include "driver/Quelwire.h"
#include "platform/Text.h"

#include <array>

namespace {

CHartLongAddress InDriverOrder(const LongAddress& address)
{
    return {address.manufacturerId, address.deviceType, address.deviceId[2], address.deviceId[1], address.deviceId[0]};
}

std::string Describe(const serial_io_exception& error)
{
    if (error.GetError() == SerialError::Timeout)
        return "No reply.";
    if (error.GetError() == SerialError::NotPresent)
        return "The HART modem is not plugged in.";
    const std::string& detail = error.GetSystemText();
    return std::string(error.what()) + " (" + std::to_string(error.GetWinError()) + "). " +
           detail.substr(0, detail.find_first_of("\r\n"));
}

} // namespace

// The sole right to use the driver.
class CModemLine::Turn
{
public:
    explicit Turn(CModemLine& line) : m_line(line)
    {
        std::unique_lock lock(m_line.m_lock);
        const unsigned ticket = m_line.m_nextTicket++;
        m_line.m_turnEnded.wait(lock, [&] { return m_line.m_currentTicket == ticket; });
    }

    ~Turn()
    {
        const std::lock_guard lock(m_line.m_lock);
        ++m_line.m_currentTicket;
        m_line.m_turnEnded.notify_all();
    }

    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    CModemLine& m_line;
};

CModemLine::CModemLine(ModemOptions options, CCommunicationLog log) : m_options(std::move(options)), m_log(log)
{
    m_driver =
        ModemSetup(m_options.port.c_str(), !m_options.emulatedAccess, m_options.secondaryMaster, m_options.preambles,
                   m_options.retries, m_options.scanStartAddress, m_options.scanEndAddress, this);
    m_open = m_driver != nullptr;
    if (!m_open) {
        m_log.Failure("The port \"" + Narrow(m_options.port) +
                      "\" is missing or in use, or the HART modem is not plugged in.");
    }
}

CModemLine::~CModemLine()
{
    Close();
}

bool CModemLine::IsOpen() const
{
    const std::lock_guard lock(m_lock);
    return m_open;
}

void CModemLine::Close()
{
    {
        const std::lock_guard lock(m_lock);
        m_open = false;
    }
    const Turn turn(*this);
    ModemClose(&m_driver);
}

CHartMessage CModemLine::Exchange(CHartMessage request, Timeouts timeouts)
{
    const Turn turn(*this);
    try {
        return RunExchange(request, timeouts);
    } catch (const serial_io_exception& error) {
        m_log.Failure(request, Describe(error));
        throw;
    } catch (const std::exception& error) {
        m_log.Failure(request, error.what());
        throw;
    }
}

CHartMessage CModemLine::RunExchange(CHartMessage& request, Timeouts timeouts)
{
    if (!IsOpen())
        throw ModemClosedError();
    request.SetMessageType(CHartMessage::MessageType::Request);
    request.SetPrimaryMaster(!m_options.secondaryMaster);
    if (!request.Encode())
        throw std::length_error("A HART frame holds at most 255 data bytes.");
    m_log.Frame(request);

    std::array<std::uint8_t, CHartMessage::kMaxDataSize> data;
    const auto dataLength = static_cast<unsigned int>(request.GetDataFromBuffer(data.data(), data.size()));
    CHartLongAddress longAddress = InDriverOrder(request.GetLongAddress());
    const auto write = timeouts == Timeouts::Scanning ? Write_ForScanningCommand : Write;
    write(m_driver, request.HasLongAddress() ? &longAddress : nullptr, request.GetShortAddress(),
          request.GetPreambleCount(), false, request.GetCommand(), data.data(), dataLength);

    std::array<std::uint8_t, kMaxKeptReplySize> frame;
    unsigned int frameLength = 0;
    Read(m_driver, nullptr, 0, 0, false, 0, frame.data(), kMaxKeptReplySize, &frameLength);
    CHartMessage reply;
    if (!reply.Decode(frame.data(), frameLength))
        throw std::runtime_error("The reply is too long.");
    m_log.Frame(reply);
    return reply;
}

// The driver reports every frame with the burst flag, so also what a device in burst mode says to another master.
void CModemLine::OnBurstFrame(LongAddress address, const unsigned char* frame, unsigned int length)
{
    CHartMessage message;
    if (!message.Decode(frame, length))
        return;
    m_log.Frame(message);
    if (m_options.callback && message.GetMessageType() == CHartMessage::MessageType::Burst && message.HasLongAddress())
        m_options.callback->OnBurstFrame(address, frame, length);
}
