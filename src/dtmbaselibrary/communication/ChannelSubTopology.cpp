// The Device DTMs below the channel. Apart from the protocol, every decision is the owning DTM's.

#include "dtmbaselibrary/communication/ChannelCall.h"
#include "dtmbaselibrary/communication/ChannelCallbackBase.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/model/DtmDeviceList.h"
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"
#include "dtmbaselibrary/model/DTMProxy.h"

#include <algorithm>

namespace {

// A protocol that the child merely supports is one that it offers to children of its own. A gateway names both types.
bool IsRequired(const CXmlNode& busCategory)
{
    const std::wstring required = CTranslator::CommunicationTypeToString(CommunicationType::Required);
    const std::vector<CXmlNode> entries = busCategory.SelectAll(L"./fdt:CommunicationTypeEntry");
    return entries.empty() || std::ranges::any_of(entries, [&](const CXmlNode& entry) {
               const std::wstring type = CXMLUtilities::GetAttributeValue(entry, L".", L"communicationType");
               return type.empty() || type == required;
           });
}

} // namespace

STDMETHODIMP CChannel::ValidateAddChild(BSTR childSystemTag, VARIANT_BOOL* result)
{
    const Location location = L"CChannel::ValidateAddChild";
    return Answer(location, CallCondition::ValidateAddChild, result, [&] {
        CDTMProxy child(&Owner(), com::ToString(childSystemTag));
        child.LoadDTM();
        if (!RequiresSupportedProtocol(child))
            throw CBaseException(location, ErrorCode::ProtocolNotSupported);
        return m_callback && m_callback->ValidateChild(m_id, child, true);
    });
}

bool CChannel::RequiresSupportedProtocol(CDTMProxy& child)
{
    CDTMParameterDocumentImpl parameters;
    child.GetBusInformation(parameters);
    const CXmlDocument document = parameters.GetDocumentInterface();
    if (!document)
        return false;

    const auto categories = document.SelectAll(L"//fdt:DtmDeviceType/fdt:BusCategories/fdt:BusCategory");
    return std::ranges::any_of(categories, [&](const CXmlNode& category) {
        return IsRequired(category) &&
               IsProtocolSupported(CXMLUtilities::GetAttributeValue(category, L".", L"busCategory"));
    });
}

STDMETHODIMP CChannel::ValidateRemoveChild(BSTR childSystemTag, VARIANT_BOOL* result)
{
    return Answer(L"CChannel::ValidateRemoveChild", CallCondition::ValidateRemoveChild, result, [&] {
        CDTMProxy child(&Owner(), com::ToString(childSystemTag));
        return m_callback && m_callback->ValidateChild(m_id, child, false);
    });
}

STDMETHODIMP CChannel::OnAddChild(BSTR childSystemTag)
{
    return ReportChildrenChanged(L"CChannel::OnAddChild", CallCondition::OnAddChild, childSystemTag, true);
}

STDMETHODIMP CChannel::OnRemoveChild(BSTR childSystemTag)
{
    return ReportChildrenChanged(L"CChannel::OnRemoveChild", CallCondition::OnRemoveChild, childSystemTag, false);
}

HRESULT CChannel::ReportChildrenChanged(const Location& location, CallCondition condition, BSTR childSystemTag,
                                        bool added)
{
    Admit(location, condition, [&] {
        CDTMProxy child(&Owner(), com::ToString(childSystemTag));
        if (m_callback)
            m_callback->OnChildrenChanged(m_id, child, added);
    });
    return S_OK;
}

STDMETHODIMP CChannel::SetChildrenAddresses(BSTR deviceList, BSTR* result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    const Location location = L"CChannel::SetChildrenAdresses";
    Admit(location, CallCondition::SetChildrenAddresses, [&] {
        if (!m_callback)
            throw CBaseException(location, ErrorCode::NotInitialized);
        CDtmDeviceList devices;
        devices.LoadFromXML(com::ToString(deviceList));
        m_callback->SetChildrenAddresses(m_id, devices);
        const std::wstring answer = devices.GetXML();
        GetXMLLoader().Validate(location.Name(), answer);
        *result = com::Bstr(answer).Detach();
    });
    return S_OK;
}
