/*
 * Plays a device DTM towards a communication channel: it sends requests and takes the answers as
 * callbacks. The Request... methods return an invoke id without waiting; Connect, Exchange and
 * Disconnect add AwaitResponse, which looks for the recorded callback with that id. Connect has to
 * come first, because it stores the communication reference that the other two put into their
 * documents.
 */
#include "tools/frame/DeviceDtm.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "tools/frame/Registration.h"

namespace frame {
namespace {

// In each of these the invoke id comes first and the response last.
bool IsResponse(Call call)
{
    return call == Call::OnConnectResponse || call == Call::OnConnectResponse2 || call == Call::OnTransactionResponse ||
           call == Call::OnDisconnectResponse;
}

} // namespace

DeviceDtm::DeviceDtm(const DeviceDescription& device, Version version)
    : m_systemTag(device.systemTag), m_protocol(device.protocol), m_document(ParameterDocument(device))
{
    RegisterFdtTypeLibrary();
    if (version == Version::Fdt12)
        Hide(__uuidof(IFdtCommunicationEvents2));
}

// Only the connect request passes this object and the protocol; the later requests carry just an
// invoke id and a document.
std::optional<std::wstring> DeviceDtm::RequestConnect(IFdtCommunication& channel, std::wstring_view request)
{
    return Request([&](BSTR invokeId, VARIANT_BOOL* taken) {
        return channel.ConnectRequest(this, invokeId, com::Bstr(m_protocol), com::Bstr(request), taken);
    });
}

std::optional<std::wstring> DeviceDtm::RequestTransaction(IFdtCommunication& channel, std::wstring_view request)
{
    return Request([&](BSTR invokeId, VARIANT_BOOL* taken) {
        return channel.TransactionRequest(invokeId, com::Bstr(request), taken);
    });
}

std::optional<std::wstring> DeviceDtm::RequestDisconnect(IFdtCommunication& channel, std::wstring_view request)
{
    return Request([&](BSTR invokeId, VARIANT_BOOL* taken) {
        return channel.DisconnectRequest(invokeId, com::Bstr(request), taken);
    });
}

std::optional<std::wstring> DeviceDtm::Request(const std::function<HRESULT(BSTR invokeId, VARIANT_BOOL* taken)>& send)
{
    // The three kinds of request share the counter, so an id does not repeat within this object:
    // the tag D1 gives D1#1, then D1#2. A refused request uses up its number too.
    const std::wstring invokeId = m_systemTag + L'#' + std::to_wstring(++m_requestCount);
    VARIANT_BOOL taken = VARIANT_FALSE;
    com::Check(send(com::Bstr(invokeId), &taken));
    return taken == VARIANT_TRUE ? std::optional(invokeId) : std::nullopt;
}

// Without an id there is nothing to wait for, so a refused request and a missing response both end
// as an empty result. Taking the last argument also fits OnConnectResponse2, which has the parent
// information in between.
std::optional<std::wstring> DeviceDtm::AwaitResponse(const std::optional<std::wstring>& invokeId, std::size_t count)
{
    if (!invokeId)
        return std::nullopt;
    const auto response = Events().WaitFor(
        [&](const Event& event) { return IsResponse(event.call) && event.arguments.front() == *invokeId; }, count);
    return response ? std::optional(response->arguments.back()) : std::nullopt;
}

std::optional<std::wstring> DeviceDtm::Connect(IFdtCommunication& channel)
{
    // The address has to begin with a number, otherwise std::stoi throws before anything is sent.
    const auto response = AwaitResponse(RequestConnect(channel, ConnectRequestDocument(std::stoi(Address()))));
    // Without a response the reference is cleared, so that later requests do not carry one from an
    // earlier connection.
    m_reference = response ? AttributeValue(*response, L"communicationReference", L"ConnectResponse") : L"";
    return response;
}

std::optional<std::wstring> DeviceDtm::Exchange(IFdtCommunication& channel, int command, std::wstring_view hexData)
{
    return AwaitResponse(RequestTransaction(channel, DataExchangeRequestDocument(m_reference, command, hexData)));
}

std::optional<std::wstring> DeviceDtm::Disconnect(IFdtCommunication& channel)
{
    return AwaitResponse(RequestDisconnect(channel, DisconnectRequestDocument(m_reference)));
}

STDMETHODIMP DeviceDtm::GetParameters(BSTR parameterPath, BSTR* parameters)
{
    return ServeText(Call::GetParameters, {parameterPath}, parameters, [&] { return m_document; });
}

STDMETHODIMP DeviceDtm::SetParameters(BSTR parameterPath, BSTR parameters, VARIANT_BOOL* result)
{
    // Replaces the whole document whatever the path says; GetParameters reads the new one from
    // then on.
    return Serve(Call::SetParameters, {parameterPath, parameters}, result,
                 [&] { m_document = com::ToString(parameters); });
}

STDMETHODIMP DeviceDtm::OnAbort(BSTR communicationReference)
{
    return Serve(Call::OnAbort, {communicationReference});
}

STDMETHODIMP DeviceDtm::OnConnectResponse(BSTR invokeId, BSTR response)
{
    return Serve(Call::OnConnectResponse, {invokeId, response});
}

STDMETHODIMP DeviceDtm::OnDisconnectResponse(BSTR invokeId, BSTR response)
{
    return Serve(Call::OnDisconnectResponse, {invokeId, response});
}

STDMETHODIMP DeviceDtm::OnTransactionResponse(BSTR invokeId, BSTR response)
{
    return Serve(Call::OnTransactionResponse, {invokeId, response});
}

STDMETHODIMP DeviceDtm::OnConnectResponse2(BSTR invokeId, BSTR parentInformation, BSTR response)
{
    return Serve(Call::OnConnectResponse2, {invokeId, parentInformation, response});
}

STDMETHODIMP DeviceDtm::ScanFinished(BSTR scanResultXml, VARIANT_BOOL success)
{
    return Serve(Call::ScanFinished, {scanResultXml, success});
}

STDMETHODIMP DeviceDtm::Progress(BSTR message, short percentage, VARIANT_BOOL* cancel)
{
    VARIANT_BOOL goOn = VARIANT_TRUE;
    const HRESULT result = Serve(Call::Progress, {message, percentage}, &goOn);
    // Serve's answer says whether to go on, while the caller wants to know whether to cancel, so
    // the value is turned round: VARIANT_TRUE becomes a cancel of VARIANT_FALSE. After a failure
    // cancel is not written.
    return FAILED(result) ? result : com::Return(cancel, com::ToVariantBool(goOn != VARIANT_TRUE));
}

} // namespace frame
