#pragma once

#include "interfaces/Fdt.h"
#include "interfaces/Quelbridge.h"
#include "interfaces/QuelcoreInterfaces.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "tools/frame/Documents.h"
#include "tools/frame/Recorder.h"

namespace frame {

// A Device DTM below the channel: com::Make<DeviceDtm>(description). It keeps a parameter document, talks to a channel,
// and can stand in for the live list as the receiver of a scan. It belongs to the apartment that made it.
//
// Refuse(Call::SetParameters) makes it turn a document down; Refuse(Call::Progress) makes it cancel a scan. The scan
// interfaces cross apartments only when Quelbridge.dll and HarbrixSatellite_01.dll are registered.
class DeviceDtm : public Recorder,
                  public com::Dual<IDtm, kFdtLibrary>,
                  public com::Dual<IDtmParameter, kFdtLibrary>,
                  public com::Dual<IFdtCommunicationEvents, kFdtLibrary>,
                  public com::Dual<IFdtCommunicationEvents2, kFdtLibrary>,
                  public com::Dual<IScanEvents, kQuelcoreInterfacesLibrary>,
                  public com::Dual<IProgressNotification, kQuelbridgeLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IDtm, com::Via<IDispatch, IDtm>, IDtmParameter, IFdtCommunicationEvents,
                                         IFdtCommunicationEvents2, IScanEvents, IProgressNotification>;

    // An FDT 1.2 Device DTM does not offer IFdtCommunicationEvents2.
    explicit DeviceDtm(const DeviceDescription& device = {}, Version version = Version::Fdt121);

    const std::wstring& SystemTag() const { return m_systemTag; }

    // The parameter document as it was last accepted, and two of its values.
    const std::wstring& Document() const { return m_document; }
    void SetDocument(std::wstring document) { m_document = std::move(document); }
    std::wstring Tag() const { return AttributeValue(m_document, L"tag", L"DtmDevice"); }
    std::wstring Address() const { return AttributeValue(m_document, L"slaveAddress"); }

    // Each sends a request and gives its invoke id, or nothing when the channel does not take it.
    std::optional<std::wstring> RequestConnect(IFdtCommunication& channel, std::wstring_view request);
    std::optional<std::wstring> RequestTransaction(IFdtCommunication& channel, std::wstring_view request);
    std::optional<std::wstring> RequestDisconnect(IFdtCommunication& channel, std::wstring_view request);

    // Pumps until that many responses to the request have come, and gives the last of that many; a subscription has
    // several. Nothing when there was no request or the time ran out.
    std::optional<std::wstring> AwaitResponse(const std::optional<std::wstring>& invokeId, std::size_t count = 1);

    // Request and response in one, for one connection to the address in the parameter document.
    std::optional<std::wstring> Connect(IFdtCommunication& channel);
    std::optional<std::wstring> Exchange(IFdtCommunication& channel, int command, std::wstring_view hexData = {});
    std::optional<std::wstring> Disconnect(IFdtCommunication& channel);

    // The communication reference that the last Connect was given; empty when it failed.
    const std::wstring& Reference() const { return m_reference; }

    // IDtmParameter
    STDMETHODIMP GetParameters(BSTR parameterPath, BSTR* parameters) override;
    STDMETHODIMP SetParameters(BSTR parameterPath, BSTR parameters, VARIANT_BOOL* result) override;

    // IFdtCommunicationEvents
    STDMETHODIMP OnAbort(BSTR communicationReference) override;
    STDMETHODIMP OnConnectResponse(BSTR invokeId, BSTR response) override;
    STDMETHODIMP OnDisconnectResponse(BSTR invokeId, BSTR response) override;
    STDMETHODIMP OnTransactionResponse(BSTR invokeId, BSTR response) override;

    // IFdtCommunicationEvents2
    STDMETHODIMP OnConnectResponse2(BSTR invokeId, BSTR parentInformation, BSTR response) override;

    // IScanEvents
    STDMETHODIMP ScanFinished(BSTR scanResultXml, VARIANT_BOOL success) override;

    // IProgressNotification
    STDMETHODIMP Progress(BSTR message, short percentage, VARIANT_BOOL* cancel) override;

    // IDtm: a frame hands a child out as this, but the DTM above it has no use for the methods.
    STDMETHODIMP Environment(BSTR, IFdtContainer*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP Config(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetCommunication(IFdtCommunication*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToReleaseCommunication(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseCommunication(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToDelete(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetLanguage(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFunctions(BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP InvokeFunctionRequest(BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrivateDialogEnabled(VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }

private:
    std::optional<std::wstring> Request(const std::function<HRESULT(BSTR invokeId, VARIANT_BOOL* taken)>& send);

    const std::wstring m_systemTag;
    const std::wstring m_protocol;
    std::wstring m_document;
    std::wstring m_reference;
    int m_requestCount = 0;
};

} // namespace frame
