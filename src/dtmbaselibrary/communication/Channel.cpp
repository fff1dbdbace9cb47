#include "dtmbaselibrary/communication/Channel.h"

#include "dtmbaselibrary/communication/ChannelCall.h"
#include "dtmbaselibrary/communication/IJobHandlerBase.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/model/ProtocolsDocument.h"

#include <algorithm>

namespace {

constexpr wchar_t kFailSafeData[] =
    L"<?xml version='1.0'?>"
    L"<FDT xmlns='x-schema:FDTFailSafeDataSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'/>";

} // namespace

CChannel::CChannel()
    : m_parameters(LoadParameterTemplate()), m_protocols(GetXMLLoader().LoadFromString(ProtocolsDocument(), false))
{}

void CChannel::Initialize(ChannelKind kind, CDTMBase& owner, IJobHandlerBase* jobHandler,
                          CChannelCallbackBase* callback, long channelNumber)
{
    m_kind = kind;
    m_owner = &owner;
    m_ownerLifetime = owner.GetLifetime();
    m_jobHandler = jobHandler;
    m_callback = callback;
    m_number = channelNumber;
}

bool CChannel::OffersInterface(REFIID iid) const noexcept
{
    if (iid == __uuidof(IFdtCommunication) || iid == __uuidof(IFdtFunctionBlockData))
        return HasAny(m_kind, ChannelKind::Communication | ChannelKind::ModuleSlot);
    if (iid == __uuidof(IFdtChannelSubTopology) || iid == __uuidof(IFdtChannelSubTopology2) ||
        iid == __uuidof(IFdtChannelScan))
        return HasAny(m_kind, ChannelKind::Communication);
    return true;
}

CDTMBase& CChannel::Owner() const
{
    if (m_ownerLifetime.expired())
        throw CBaseException(L"CChannel::Owner", ErrorCode::NotInitialized);
    return *m_owner;
}

IJobHandlerBase& CChannel::JobHandler(const Location& location) const
{
    if (!m_jobHandler)
        throw CBaseException(location, ErrorCode::NotInitialized);
    return *m_jobHandler;
}

std::wstring CChannel::GetOwnerTag() const
{
    return m_ownerLifetime.expired() ? std::wstring() : m_owner->GetTag();
}

STDMETHODIMP CChannel::GetChannelFlags(long* flags)
{
    return com::Return(flags, static_cast<long>(m_kind));
}

STDMETHODIMP CChannel::GetChannelId(BSTR* channelId)
{
    return com::ReturnText(channelId, m_id);
}

STDMETHODIMP CChannel::GetChannelPath(BSTR* path)
{
    return Answer(L"CChannel::GetChannelPath", CallCondition::FdtChannel, path,
                  [&] { return CombineUrlPath(Owner().GetSystemTag(), m_id); });
}

STDMETHODIMP CChannel::AddSupportedProtocol(BSTR busCategory, BSTR busCategoryName)
{
    Guard(L"CChannel::AddSupportedProtocol", [&] {
        const CXmlNode category = m_protocols.SelectOne(L"//fdt:BusCategories").AppendElement(L"fdt:BusCategory");
        category.SetAttribute(L"busCategory", com::View(busCategory));
        category.SetAttribute(L"busCategoryName", com::View(busCategoryName));
        category.AppendElement(L"fdt:CommunicationTypeEntry")
            .SetAttribute(L"communicationType", CTranslator::CommunicationTypeToString(CommunicationType::Supported));
    });
    return S_OK;
}

STDMETHODIMP CChannel::GetSupportedProtocolsXML(BSTR* protocols)
{
    if (!protocols)
        return E_POINTER;
    *protocols = nullptr;
    const Location location = L"CChannel::GetSupportedProtocolsXML";
    HRESULT result = S_OK;
    Guard(location, [&] {
        if (!m_protocols.SelectOne(L"//fdt:BusCategory")) {
            result = ToHResult(ErrorCode::NotInitialized);
            return;
        }
        const std::wstring text = m_protocols.Xml();
        result = com::ReturnText(protocols, text);
        // A list that the frame's schemas refuse is logged, and handed out all the same.
        GetXMLLoader().Validate(location.ToString(), text);
    });
    return result;
}

STDMETHODIMP CChannel::GetSupportedProtocols(BSTR* protocols)
{
    return Answer(L"CChannel::GetSupportedProtocols", CallCondition::GetSupportedProtocols, protocols, [&] {
        com::Bstr list;
        GetSupportedProtocolsXML(list.Put());
        return list.ToString();
    });
}

bool CChannel::IsProtocolSupported(std::wstring_view protocolId)
{
    com::Bstr list;
    GetSupportedProtocolsXML(list.Put());
    if (list.View().empty())
        return false;
    return std::ranges::any_of(GetXMLLoader().LoadFromString(list.View(), true).SelectValues(L"//@busCategory"),
                               [&](const std::wstring& id) { return CStringUtilities::Compare(id, protocolId, true); });
}

STDMETHODIMP CChannel::ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR request,
                                      VARIANT_BOOL* result)
{
    const Location location = L"CChannel::ConnectRequest";
    return Forward(location, CallCondition::ConnectRequest, result, [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) {
        if (!IsProtocolSupported(com::View(protocolId)))
            throw CBaseException(location, ErrorCode::ProtocolNotSupported, com::View(protocolId));
        jobs.ConnectRequest(events, invokeId, protocolId, request, accepted, m_number);
    });
}

STDMETHODIMP CChannel::Abort(BSTR request)
{
    const Location location = L"CChannel::Abort";
    Admit(location, CallCondition::Abort, [&] { JobHandler(location).Abort(request, m_number); });
    return S_OK;
}

STDMETHODIMP CChannel::DisconnectRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result)
{
    return Forward(L"CChannel::DisconnectRequest", CallCondition::DisconnectRequest, result,
                   [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) {
                       jobs.DisconnectRequest(invokeId, request, accepted, m_number);
                   });
}

STDMETHODIMP CChannel::TransactionRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result)
{
    return Forward(L"CChannel::TransactionRequest", CallCondition::TransactionRequest, result,
                   [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) {
                       jobs.TransactionRequest(invokeId, request, accepted, m_number);
                   });
}

STDMETHODIMP CChannel::SequenceBegin(BSTR request, VARIANT_BOOL* result)
{
    return Forward(
        L"CChannel::SequenceBegin", CallCondition::SequenceBegin, result,
        [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) { jobs._SequenceBegin(request, accepted, m_number); });
}

STDMETHODIMP CChannel::SequenceStart(BSTR request, VARIANT_BOOL* result)
{
    return Forward(
        L"CChannel::SequenceStart", CallCondition::SequenceStart, result,
        [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) { jobs._SequenceStart(request, accepted, m_number); });
}

STDMETHODIMP CChannel::SequenceEnd(BSTR request, VARIANT_BOOL* result)
{
    return Forward(
        L"CChannel::SequenceEnd", CallCondition::SequenceEnd, result,
        [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) { jobs._SequenceEnd(request, accepted, m_number); });
}

STDMETHODIMP CChannel::ScanRequest(BSTR invokeId, VARIANT_BOOL* result)
{
    return Forward(L"CChannel::ScanRequest", CallCondition::SubTopologyScanRequest, result,
                   [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) {
                       jobs.SubTopologyScanRequest(invokeId, accepted, m_number);
                   });
}

STDMETHODIMP CChannel::ScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result)
{
    return Forward(L"CChannel::ScanRequest", CallCondition::ChannelScanRequest, result,
                   [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) {
                       jobs.ScanRequest(invokeId, request, accepted, m_number);
                   });
}

STDMETHODIMP CChannel::CancelAction(BSTR invokeId, VARIANT_BOOL* result)
{
    return Forward(
        L"CChannel::CancelAction", CallCondition::ChannelScanCancelAction, result,
        [&](IJobHandlerBase& jobs, VARIANT_BOOL* accepted) { jobs.CancelAction(invokeId, accepted, m_number); });
}

STDMETHODIMP CChannel::SelectFBInstance(BSTR, VARIANT_BOOL* result)
{
    return Answer({}, CallCondition::FdtFunctionBlockData, result, [] { return false; });
}

STDMETHODIMP CChannel::GetFBInstanceData(BSTR, BSTR* data)
{
    return Answer({}, CallCondition::FdtFunctionBlockData, data, [] { return kFailSafeData; });
}
