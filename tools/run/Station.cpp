/*
 * Runs one DTM through its working life and writes each step to the report. StartNew or
 * StartStored comes first, then Bind, which obtains the channel that Connect, Exchange, ShowBursts
 * and Disconnect pass to the device. Connect creates that device, so it precedes the other three.
 * Answers from the device go through Check, which reports them and turns a missing or failed one
 * into an exception.
 */
#include "tools/run/Station.h"

#include "interfaces/HartSetting.h"
#include "platform/com/Bstr.h"
#include "platform/Text.h"

#include <map>

namespace run {
namespace {

using frame::AttributeValue;
using frame::AttributeValues;
using frame::Call;

// Every silent address is asked again and again, for seconds each time.
constexpr std::chrono::hours kLongestScan{24};

// The message is built by the caller even when the condition holds, so whatever it calls runs on
// success too.
void Require(bool condition, const std::wstring& otherwise)
{
    if (!condition)
        throw std::runtime_error(ToUtf8(otherwise));
}

} // namespace

Station::Station(Report& report) : m_report(report), m_frame(com::CreateInstance<IDtm>(L"QS_Quelcore.DTMCore"))
{
    frame::Container& container = m_frame.GetContainer();
    // The handlers capture the report itself and not the Station, so the report must outlive the
    // frame that holds them.
    for (const Call call : {Call::OnStateChanged, Call::OnParameterChanged})
        container.On(call, [&report](const frame::Event& event) { report.Document(event.arguments[1]); });
    container.On(Call::OnErrorMessage, [&report](const frame::Event& event) { report.Line(event.arguments[1]); });
    container.On(Call::OnProgress, [&report](const frame::Event& event) {
        // Progress without a title is dropped; a title "Scan" with "40" becomes "Scan 40%".
        if (const std::wstring& title = event.arguments[1]; !title.empty())
            report.Line(title + L' ' + event.arguments[2] + L'%');
    });
}

void Station::StartNew(const std::vector<Setting>& settings)
{
    m_report.Heading(L"Starting a new DTM");
    m_frame.StartNew();
    const auto delegate = m_frame.DtmAs<IGeneralComponentsDelegate>();
    // Settings are applied in the order given. The first one refused ends the loop with an
    // exception, and those before it have already been handed over.
    for (const auto& [key, value] : settings)
        com::Check(delegate->SetValue(com::Bstr(key), com::Bstr(value)));
    // The values are read back from the DTM, so the report shows what it holds and not what was
    // asked for.
    ShowSettings();
}

void Station::StartStored(const frame::Bytes& project)
{
    m_report.Heading(L"Loading the project into another DTM");
    m_frame.StartStored(project);
    ShowSettings();
}

std::wstring Station::SettingValue(const wchar_t* key) const
{
    com::Bstr value;
    com::Check(m_frame.DtmAs<IGeneralComponentsDelegate>()->GetValue(com::Bstr(key), value.Put()));
    return value.ToString();
}

void Station::ShowSettings() const
{
    using namespace HartSetting;
    m_report.Line(SettingValue(kPort) + L", " + SettingValue(kAccessMode) + L", " + SettingValue(kMaster) +
                  L", preambles " + SettingValue(kPreambles) + L", retries " + SettingValue(kRetries) +
                  L", scan addresses " + SettingValue(kScanStartAddress) + L" to " + SettingValue(kScanEndAddress));
}

void Station::Bind()
{
    Require(m_frame.SetCommunication(), L"The DTM could not set up a modem on " + SettingValue(HartSetting::kPort));
    m_channel = m_frame.ChannelAs<IFdtCommunication>();
}

void Station::Release()
{
    m_report.Heading(L"Releasing the DTM");
    // Our reference to the channel is given up before the frame releases the DTM. Connect then
    // needs a new Bind first.
    m_channel.Reset();
    Require(m_frame.Release(), L"The DTM refused to be released");
    m_report.Line(L"released");
}

std::vector<int> Station::Scan()
{
    m_report.Heading(L"Scanning the loop");
    VARIANT_BOOL taken = VARIANT_FALSE;
    com::Check(m_frame.ChannelAs<IFdtChannelScan>()->ScanRequest(com::Bstr(L"scan"),
                                                                 com::Bstr(frame::ScanRequestDocument()), &taken));
    // A refused request is not waited for. It leaves the answer empty, just as a timeout does, and
    // both end in the same exception.
    const auto answer = taken ? m_frame.Events().WaitFor(Call::OnProtocolScanResponse, 1, kLongestScan) : std::nullopt;
    Require(answer.has_value(), L"The scan was not answered");

    const std::wstring& document = answer->arguments[1];
    m_report.Document(document);
    Require(!document.empty() && AttributeValue(document, L"resultState") != L"error", L"The scan failed");

    // Keyed by number, so address 2 comes before 10, which text keys would reverse. If an address
    // occurs twice, the later entry replaces the earlier.
    std::map<int, std::wstring> devices;
    const auto addresses = AttributeValues(document, L"shortAddress");
    for (std::size_t index = 0; index < addresses.size(); ++index) {
        // The attribute lists run in parallel: entry 3 of each belongs to the device at entry 3 of
        // the addresses. A shorter list makes at() throw std::out_of_range.
        const auto value = [&](std::wstring_view name) { return AttributeValues(document, name).at(index); };
        devices[std::stoi(addresses[index])] = L"address " + addresses[index] + L": " + value(L"tag") + L", HART " +
                                               value(L"universalCommandRevisionLevel") + L", manufacturer " +
                                               value(L"manufacturerIdentificationCode") + L", device type " +
                                               value(L"deviceTypeID") + L", device id " + value(L"deviceID");
    }

    std::vector<int> found;
    for (const auto& [address, description] : devices) {
        m_report.Line(description);
        found.push_back(address);
    }
    // An empty loop is a valid result, returned as an empty vector and not as an exception.
    if (found.empty())
        m_report.Line(L"no device found");
    return found;
}

void Station::Connect(int address)
{
    m_report.Heading(L"Connecting to address " + std::to_wstring(address));
    // Each call makes a new device for the address and drops the reference to the previous one.
    // Its handler is attached before the connect request goes out.
    m_device = com::Make<frame::DeviceDtm>(frame::DeviceDescription{.address = address});
    m_device->On(Call::OnConnectResponse2,
                 [this](const frame::Event& event) { m_report.Document(event.arguments[1]); });
    Check(m_device->Connect(*m_channel));
    m_report.Line(L"connected");
}

void Station::Exchange(const Command& command)
{
    const std::wstring response = Check(m_device->Exchange(*m_channel, command.number, command.hexData));
    // Reported before the status is examined, so that the exchange can still be read when the
    // device signals an error. Check has by then ruled out a communicationError; this status is a
    // separate element inside the response.
    m_report.Line(DescribeExchange(response));
    Require(AttributeValues(response, L"value", L"CommunicationStatus").empty(),
            L"The device reports a communication error");
}

// Response 1 to the subscription is its own answer, so burst n is response n + 1: a count of 3
// waits for responses 2, 3 and 4. With a count of 0 it subscribes and unsubscribes at once.
void Station::ShowBursts(int count)
{
    const auto request = [this](const std::wstring& document) {
        return m_device->RequestTransaction(*m_channel, document);
    };
    const auto subscription = request(frame::SubscribeRequestDocument(m_device->Reference()));
    Require(AttributeValue(Check(m_device->AwaitResponse(subscription)), L"burstModeDetected") == L"1",
            L"The device is not in burst mode");
    m_report.Line(L"subscribed");

    // The frames come under the subscription's invoke id, after its own answer.
    for (int frames = 1; frames <= count; ++frames)
        m_report.Line(L"burst of " + DescribeExchange(Check(m_device->AwaitResponse(subscription, 1 + frames))));

    Check(m_device->AwaitResponse(request(frame::UnsubscribeRequestDocument(m_device->Reference()))));
    m_report.Line(L"unsubscribed");
}

void Station::Disconnect()
{
    Check(m_device->Disconnect(*m_channel));
    m_report.Line(L"disconnected");
}

std::wstring Station::Check(const std::optional<std::wstring>& response) const
{
    Require(response.has_value(), L"The request was not answered");
    // The document is reported before it is searched for an error, so a failed response appears in
    // the report as well. An empty communicationError means success.
    m_report.Document(*response);
    const std::wstring error = AttributeValue(*response, L"communicationError");
    Require(error.empty(), L"Communication error \"" + error + L"\": " + AttributeValue(*response, L"descriptor"));
    return *response;
}

} // namespace run
