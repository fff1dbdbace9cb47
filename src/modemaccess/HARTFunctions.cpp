#include "modemaccess/HARTFunctions.h"

#include "driver/SerialIoException.h"
#include "interfaces/Quelbridge.h"
#include "modemaccess/UniversalCommands.h"
#include "platform/com/Bstr.h"
#include "platform/Text.h"
#include "scanlist/ScanDeviceIdentificationList.h"

#include <algorithm>

namespace {

using Timeouts = CModemLine::Timeouts;

constexpr int kLastAddress = driver::kMaxShortAddress;
constexpr std::wstring_view kScanning = L"Scanning ...";
constexpr std::wstring_view kScanFinished = L"Scan Finished!";
constexpr int kComplete = 100;

// Nothing when no device answers. A failing port still throws: it must not pass for an empty loop.
std::optional<CHartMessage> Ask(CModemLine& line, CHartMessage request, Timeouts timeouts)
{
    request.SetPreambleCount(static_cast<std::uint8_t>(std::clamp(line.GetOptions().preambles, 0, UINT8_MAX)));
    try {
        return line.Exchange(std::move(request), timeouts);
    } catch (const serial_io_exception& error) {
        if (error.GetError() != SerialError::Timeout)
            throw;
        return std::nullopt;
    }
}

std::optional<DeviceIdentity> Identify(CModemLine& line, const CCommunicationLog& log, std::uint8_t address)
{
    const CHartMessage request = universal::ReadUniqueIdentifier(address);
    // The driver repeats a request after silence, but not after a reply that says that it came in garbled.
    for (int retriesLeft = line.GetOptions().retries;; --retriesLeft) {
        const auto reply = Ask(line, request, Timeouts::Scanning);
        if (!reply)
            return std::nullopt;
        if (auto device = universal::ParseIdentity(*reply))
            return device;
        log.Failure(request, "The reply does not identify the device.");
        if (retriesLeft <= 0)
            return std::nullopt;
    }
}

// One run over a range of short addresses.
class BusScan
{
public:
    BusScan(CModemLine& line, const CCommunicationLog& log, IScanCallback* cancelPoll, IProgressNotification* progress)
        : m_line(line), m_log(log), m_cancelPoll(cancelPoll), m_progress(progress)
    {}

    bool Run(int first, int last, BSTR* resultXml)
    {
        const bool completed = PollRange(std::max(first, 0), std::min(last, kLastAddress));
        if (resultXml)
            *resultXml = com::Bstr(Widen(CScanDeviceIdentificationList::GetScanResultXml(m_devices))).Detach();
        return completed;
    }

private:
    bool PollRange(int first, int last)
    try {
        for (int address = first; address <= last; ++address) {
            if (!ReportAndGoOn(kScanning, kComplete * (address - first) / (last - first + 1)))
                return false;
            Poll(static_cast<std::uint8_t>(address));
        }
        return ReportAndGoOn(kScanFinished, kComplete);
    } catch (const ModemClosedError&) {
        return false;
    }

    void Poll(std::uint8_t address)
    {
        auto device = Identify(m_line, m_log, address);
        if (!device || IsCancelled())
            return;
        if (const auto reply = Ask(m_line, universal::ReadTag(universal::LongAddressOf(*device)), Timeouts::Scanning))
            device->tag = universal::ParseTag(*reply);
        m_devices.emplace_back(std::move(*device));
    }

    bool IsCancelled() const { return !m_line.IsOpen() || (m_cancelPoll && m_cancelPoll->IsCancelled()); }

    bool ReportAndGoOn(std::wstring_view message, int percentage) const
    {
        if (IsCancelled())
            return false;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // A report that does not arrive is no reason to stop.
        if (m_progress && FAILED(m_progress->Progress(com::Bstr(message), static_cast<short>(percentage), &cancel)))
            return true;
        return cancel == VARIANT_FALSE;
    }

    CModemLine& m_line;
    const CCommunicationLog& m_log;
    IScanCallback* m_cancelPoll;
    IProgressNotification* m_progress;
    std::vector<CScanDeviceIdentification> m_devices;
};

bool MoveDevice(CModemLine& line, const CCommunicationLog& log, std::uint8_t from, std::uint8_t to)
{
    const auto refuse = [&](const std::string& reason) {
        log.Failure("Address " + std::to_string(from) + " was not changed to " + std::to_string(to) + ": " + reason);
        return false;
    };

    const auto device = Identify(line, log, from);
    if (!device)
        return refuse("no device answers.");
    if (Ask(line, universal::ReadUniqueIdentifier(to), Timeouts::Scanning))
        return refuse("another device has that address.");

    const LongAddress longAddress = universal::LongAddressOf(*device);
    if (const auto reply = Ask(line, universal::WritePollingAddress(longAddress, to), Timeouts::Normal))
        return universal::ConfirmsPollingAddress(*reply, to) || refuse("the device refuses.");

    // The request may have got through and only its reply been lost.
    const auto moved = Identify(line, log, to);
    return (moved && universal::LongAddressOf(*moved) == longAddress) || refuse("the device does not answer.");
}

bool IsShortAddress(int address)
{
    return address >= 0 && address <= kLastAddress;
}

} // namespace

bool CHARTFunctions::ScanAddressRange(std::uint8_t first, std::uint8_t last, IScanCallback* cancelPoll,
                                      IProgressNotification* progress, BSTR* resultXml)
{
    const auto line = m_modem.GetOpenLine();
    return BusScan(*line, m_modem.GetLog(), cancelPoll, progress).Run(first, last, resultXml);
}

bool CHARTFunctions::Scan(IScanCallback* cancelPoll, IProgressNotification* progress, BSTR* resultXml)
{
    const auto line = m_modem.GetOpenLine();
    const ModemOptions& options = line->GetOptions();
    return BusScan(*line, m_modem.GetLog(), cancelPoll, progress)
        .Run(options.scanStartAddress, options.scanEndAddress, resultXml);
}

bool CHARTFunctions::SetDeviceAddress(int oldAddress, int newAddress)
{
    if (!IsShortAddress(oldAddress) || !IsShortAddress(newAddress))
        return false;
    if (oldAddress == newAddress)
        return true;
    return MoveDevice(*m_modem.GetOpenLine(), m_modem.GetLog(), static_cast<std::uint8_t>(oldAddress),
                      static_cast<std::uint8_t>(newAddress));
}
