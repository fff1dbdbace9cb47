#pragma once

#include "dtmbaselibrary/communication/ChannelKind.h"
#include "dtmbaselibrary/foundation/XmlNode.h"
#include "dtmbaselibrary/frame/CallCondition.h"
#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"

#include <memory>
#include <string>

class CChannelCallbackBase;
class CDTMBase;
class CDTMProxy;
class IJobHandlerBase;
class Location;

// The FDT channel through which the Device DTMs below a DTM reach their devices. The DTM's state admits each call,
// the job handler carries out the requests, and the channel's tag and protection live in the DTM's data set.
// A refusal or a failure is logged, and answered with S_OK and FALSE or an empty text. Frame's thread.
class CChannel : public com::ObjectRoot,
                 public com::Dual<IChannelConfiguration, kSatelliteLibrary>,
                 public com::Dual<IFdtChannel, kFdtLibrary>,
                 public com::Dual<IFdtChannelSubTopology, kFdtLibrary>,
                 public com::Dual<IFdtChannelSubTopology2, kFdtLibrary>,
                 public com::Dual<IFdtCommunication, kFdtLibrary>,
                 public com::Dual<IFdtFunctionBlockData, kFdtLibrary>,
                 public com::Dual<IFdtChannelScan, kFdtLibrary>
{
public:
    using Interfaces = com::InterfaceMap<com::Via<IDispatch, IChannelConfiguration>, IChannelConfiguration, IFdtChannel,
                                         IFdtCommunication, IFdtChannelSubTopology, IFdtChannelSubTopology2,
                                         IFdtChannelScan, IFdtFunctionBlockData>;

    CChannel();

    // Once, before the channel is handed out. Nothing is owned, and the job handler and the callback may be null.
    // A client may keep the channel longer than the DTM lives: from the DTM's Terminate on, none of them is used.
    void Initialize(ChannelKind kind, CDTMBase& owner, IJobHandlerBase* jobHandler, CChannelCallbackBase* callback,
                    long channelNumber);

    // IChannelConfiguration
    STDMETHODIMP SetParameterXML(BSTR parameters) override;
    STDMETHODIMP GetParameterXML(BSTR* parameters) override;
    STDMETHODIMP IsChannelProtected(VARIANT_BOOL* result) override;
    STDMETHODIMP GetChannelFlags(long* flags) override;
    STDMETHODIMP GetChannelId(BSTR* channelId) override;
    STDMETHODIMP SetChannelId(BSTR channelId) override;
    STDMETHODIMP GetChannelTag(BSTR* tag) override;
    STDMETHODIMP SetChannelTag(BSTR tag) override;
    STDMETHODIMP GetSupportedProtocolsXML(BSTR* protocols) override;
    STDMETHODIMP AddSupportedProtocol(BSTR busCategory, BSTR busCategoryName) override;
    STDMETHODIMP Reserved1(long, long, long, long, long) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved2(long, long) override { return E_NOTIMPL; }

    // IFdtChannel
    STDMETHODIMP GetChannelPath(BSTR* path) override;
    STDMETHODIMP GetChannelParameters(BSTR parameterPath, BSTR protocolId, BSTR* parameters) override;
    STDMETHODIMP SetChannelParameters(BSTR parameterPath, BSTR protocolId, BSTR parameters,
                                      VARIANT_BOOL* result) override;

    // IFdtChannelSubTopology, IFdtChannelSubTopology2
    STDMETHODIMP ScanRequest(BSTR invokeId, VARIANT_BOOL* result) override;
    STDMETHODIMP ValidateAddChild(BSTR childSystemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP ValidateRemoveChild(BSTR childSystemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP OnAddChild(BSTR childSystemTag) override;
    STDMETHODIMP OnRemoveChild(BSTR childSystemTag) override;
    STDMETHODIMP SetChildrenAddresses(BSTR deviceList, BSTR* result) override;

    // IFdtCommunication
    STDMETHODIMP Abort(BSTR request) override;
    STDMETHODIMP ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR request,
                                VARIANT_BOOL* result) override;
    STDMETHODIMP DisconnectRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result) override;
    STDMETHODIMP TransactionRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result) override;
    STDMETHODIMP GetSupportedProtocols(BSTR* protocols) override;
    STDMETHODIMP SequenceBegin(BSTR request, VARIANT_BOOL* result) override;
    STDMETHODIMP SequenceStart(BSTR request, VARIANT_BOOL* result) override;
    STDMETHODIMP SequenceEnd(BSTR request, VARIANT_BOOL* result) override;

    // IFdtFunctionBlockData
    STDMETHODIMP SelectFBInstance(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP GetFBInstanceData(BSTR systemTag, BSTR* data) override;

    // IFdtChannelScan
    STDMETHODIMP ScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result) override;
    STDMETHODIMP CancelAction(BSTR invokeId, VARIANT_BOOL* result) override;

protected:
    bool OffersInterface(REFIID iid) const noexcept override;

private:
    // The frame of every method; see ChannelCall.h.
    bool Guard(const Location& location, auto&& work) const;
    bool Admit(const Location& location, CallCondition condition, auto&& work) const;
    HRESULT Answer(const Location& location, CallCondition condition, VARIANT_BOOL* result, auto&& work) const;
    HRESULT Answer(const Location& location, CallCondition condition, BSTR* result, auto&& work) const;
    HRESULT Forward(const Location& location, CallCondition condition, VARIANT_BOOL* result, auto&& request) const;

    // Both throw NotInitialized when there is none, or none any more.
    CDTMBase& Owner() const;
    IJobHandlerBase& JobHandler(const Location& location) const;
    std::wstring GetOwnerTag() const;

    bool IsProtocolSupported(std::wstring_view protocolId);

    static CXmlDocument LoadParameterTemplate();
    static CXmlDocument ValidateChannelParameters(std::wstring_view parameters, bool validate);
    std::wstring BuildChannelParameters(const Location& location, const std::wstring& protocolId);
    void AcceptChannelParameters(const Location& location, const std::wstring& protocolId,
                                 const std::wstring& parameters);
    void RefreshParameterDocument();
    void StoreChannelProperties(const CXmlDocument& document);
    void RestoreChannelProperties(const CXmlDocument& document, bool tagOnly) const;
    bool IsProtected();
    bool CanBeProtected() const { return HasAny(m_kind, ChannelKind::ProcessValue); }
    std::wstring GetPropertyKey(std::wstring_view name) const;
    std::wstring ReadProperty(std::wstring_view name) const;
    void WriteProperty(std::wstring_view name, std::wstring_view value);

    bool RequiresSupportedProtocol(CDTMProxy& child);
    HRESULT ReportChildrenChanged(const Location& location, CallCondition condition, BSTR childSystemTag, bool added);

    ChannelKind m_kind = ChannelKind::Communication;
    std::wstring m_id;
    CDTMBase* m_owner = nullptr;
    std::weak_ptr<void> m_ownerLifetime;
    IJobHandlerBase* m_jobHandler = nullptr;
    CChannelCallbackBase* m_callback = nullptr;
    long m_number = 0;
    CXmlDocument m_parameters;
    CXmlDocument m_protocols;
};
