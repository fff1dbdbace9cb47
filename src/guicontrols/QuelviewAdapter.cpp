/*
 * Connects a hosted function's control with the DTM in both directions. Init finds the DTM's
 * interfaces, reads its state, takes the function id from the call document and hands the edit
 * model to CFdtActiveXImpl before that class's own Init runs. Calls from the hosted control then
 * arrive through IHARTGuiCallback and go on to m_services or m_delegate, except OnUIDataChanged,
 * which ends in the edit model. Updates from the frame come in through UpdateUI and reach the edit
 * model as well.
 */
#include "guicontrols/QuelviewAdapter.h"

#include "guicontrols/Resource.h"
#include "uiframework/XmlFunctions.h"

namespace {

constexpr std::wstring_view kStatePath = L"//@state";
constexpr std::wstring_view kPermissionPath = L"//@isPrivateDialogEnabled";

} // namespace

CQuelviewAdapter::CQuelviewAdapter()
    : CompositeControl({__uuidof(QuelviewAdapter), kQuelviewLibrary, __uuidof(IQuelviewAdapter), IDD_ADAPTER})
{}

// Before Init has stored an id this hands back nothing, yet with S_OK, so a caller has to look at
// the text and not just at the result.
HRESULT CQuelviewAdapter::GetFunctionId(BSTR* functionId)
{
    return m_functionId.Get() != nullptr ? com::ReturnText(functionId, m_functionId.View())
                                         : com::ReturnNothing(functionId, S_OK);
}

HRESULT CQuelviewAdapter::Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result)
{
    if (result == nullptr)
        return S_OK;
    if (dtm == nullptr)
        return com::Return(result, VARIANT_FALSE);
    return com::Guard([&] {
        // Comes first because ReadState and the forwarding methods use the pointers that Connect
        // stores.
        if (!Connect(dtm))
            return E_NOINTERFACE;
        ReadState();

        const CXmlDocument call = LoadXmlDocumentFromString(com::View(functionCall));
        if (!call)
            return E_FAIL;
        const std::wstring functionId = GetXPathValue(call, L"//@func:functionId");
        // The id makes the name specific to the function: an id of "Settings" gives
        // "QS_Quelview.GUIAdapter.Settings".
        SetControlName(std::wstring(kProgId) + L"." + functionId);
        m_functionId = com::Bstr(functionId);
        m_editModel.SetFunctionId(functionId);
        m_editModel.SetEditModelCallback(this);
        // The model has its function id and callback by now, and the base class has the model
        // before its Init runs.
        SetEditModel(&m_editModel);
        return CFdtActiveXImpl::Init(invokeId, functionCall, dtm, result);
    });
}

// Both interfaces are required. Nothing is stored until both are found, so a DTM that lacks one
// leaves the members as they were.
bool CQuelviewAdapter::Connect(IDtm* dtm)
{
    const auto services = com::Query<IDTMBaseServices>(dtm);
    const auto delegate = com::Query<IGeneralComponentsDelegate>(dtm);
    if (!services || !delegate)
        return false;
    m_delegateCookie = delegate.Get();
    m_services = services;
    m_delegate = delegate;
    return true;
}

// Gives the edit model its first state. Later changes come through OnDtmInfo. If the information
// cannot be loaded as XML, the model keeps the state it has.
void CQuelviewAdapter::ReadState()
{
    com::Bstr text;
    m_services->GetDTMInfo(text.Put());
    if (const CXmlDocument info = LoadXmlDocumentFromString(text.View()))
        m_editModel.SetStateText(GetXPathValue(info, kStatePath));
}

HRESULT CQuelviewAdapter::PrepareToRelease(VARIANT_BOOL* result)
{
    return com::Guard([&] {
        // The model refers back to this adapter through its callback, so it is detached before the
        // base class lets go of the rest.
        m_editModel.ReleaseCallbacks();
        return CFdtActiveXImpl::PrepareToRelease(result);
    });
}

HRESULT CQuelviewAdapter::UpdateUI(long kind, VARIANT data)
{
    // The type is checked before bstrVal is read. The outcome of Guard is dropped on purpose of
    // order: the base class gets the update even when reading it here failed.
    if (static_cast<UpdateId>(kind) == UpdateId::DtmInfo && data.vt == VT_BSTR)
        com::Guard([&] { OnDtmInfo(com::View(data.bstrVal)); });
    return CFdtActiveXImpl::UpdateUI(kind, data);
}

// The document carries only what has changed.
void CQuelviewAdapter::OnDtmInfo(std::wstring_view text)
{
    if (const CXmlDocument info = LoadXmlDocumentFromString(text)) {
        // An attribute that is absent means unchanged, so the model is set just for those present.
        // Without this test an update about the permission alone would also overwrite the state.
        if (info.SelectOne(kStatePath))
            m_editModel.SetStateText(GetXPathValue(info, kStatePath));
        // Any value but "0" allows the dialogs: "1" does, and so does an empty attribute.
        if (info.SelectOne(kPermissionPath))
            m_editModel.SetPrivateDialogsAllowed(GetXPathValue(info, kPermissionPath) != L"0");
    }
    // Refreshes even when the document could not be loaded or held neither attribute.
    m_editModel.Refresh();
}

// Hands out the adapter's own interface, so that a hosted control's calls pass through the
// forwarding methods below and not straight to the DTM.
com::Ptr<IHARTGuiCallback> CQuelviewAdapter::GetGuiCallback()
{
    return com::Query<IHARTGuiCallback>(GetUnknown());
}

// Texts and named items come from m_services; the tag, address, setting and save calls further
// down go to m_delegate. Guard keeps a C++ exception from crossing the COM boundary.
HRESULT CQuelviewAdapter::GetNLSString(BSTR key, BSTR* result)
{
    return com::Guard([&] { return m_services->GetNLSString(key, result); });
}

HRESULT CQuelviewAdapter::GetItem(BSTR name, VARIANT* value)
{
    return com::Guard([&] { return m_services->GetItem(name, value); });
}

HRESULT CQuelviewAdapter::SetItem(BSTR name, VARIANT value, VARIANT_BOOL* result)
{
    return com::Guard([&] { return m_services->SetItem(name, value, result); });
}

HRESULT CQuelviewAdapter::GetDeviceDtmTag(BSTR* tag)
{
    return com::Guard([&] { return m_delegate->GetDeviceDtmTag(tag); });
}

HRESULT CQuelviewAdapter::GetDeviceDtmSystemTag(BSTR* systemTag)
{
    return com::Guard([&] { return m_delegate->GetDeviceDtmSystemTag(systemTag); });
}

HRESULT CQuelviewAdapter::SetDeviceDtmTag(BSTR systemTag, BSTR newTag)
{
    return com::Guard([&] { return m_delegate->SetDeviceDtmTag(systemTag, newTag); });
}

HRESULT CQuelviewAdapter::GetDeviceDtmAddress(short* address)
{
    return com::Guard([&] { return m_delegate->GetDeviceDtmAddress(address); });
}

HRESULT CQuelviewAdapter::SetDeviceDtmAddress(BSTR systemTag, short newAddress)
{
    return com::Guard([&] { return m_delegate->SetDeviceDtmAddress(systemTag, newAddress); });
}

HRESULT CQuelviewAdapter::GetValue(BSTR settingId, BSTR* value)
{
    return com::Guard([&] { return m_delegate->GetValue(settingId, value); });
}

HRESULT CQuelviewAdapter::SetValue(BSTR settingId, BSTR value)
{
    return com::Guard([&] { return m_delegate->SetValue(settingId, value); });
}

HRESULT CQuelviewAdapter::Scan(IDispatch* scanEvents)
{
    return com::Guard([&] {
        // Takes the pointer from the cookie for this one call, unlike its neighbours, which use
        // m_delegate. If the cookie yields none, the caller gets E_NOINTERFACE.
        const auto delegate = m_delegateCookie.Get();
        return delegate ? delegate->Scan(scanEvents) : E_NOINTERFACE;
    });
}

HRESULT CQuelviewAdapter::SendSaveRequest()
{
    return com::Guard([&] { return m_delegate->SendSaveRequest(); });
}

HRESULT CQuelviewAdapter::SetDeviceAddress(short oldAddress, short newAddress, VARIANT_BOOL* status)
{
    return com::Guard([&] { return m_delegate->SetDeviceAddress(oldAddress, newAddress, status); });
}

HRESULT CQuelviewAdapter::UpdateEditChildDTMAddrDlg(IDispatch* dialog)
{
    return com::Guard([&] { return m_delegate->UpdateEditChildDTMAddrDlg(dialog); });
}

HRESULT CQuelviewAdapter::ChangeChildDTMAddr(short oldAddress, BSTR tag, BSTR deviceType, BSTR manufacturer,
                                             short newAddress)
{
    return com::Guard(
        [&] { return m_delegate->ChangeChildDTMAddr(oldAddress, tag, deviceType, manufacturer, newAddress); });
}

HRESULT CQuelviewAdapter::IsPrivateDialogEnabled(VARIANT_BOOL* enabled)
{
    return com::Guard([&] { m_delegate->IsPrivateDialogEnabled(enabled); });
}

HRESULT CQuelviewAdapter::OnUIDataChanged(IDispatch* child)
{
    // The hosted control gets S_OK even if the model fails, so its own work goes on.
    com::Guard([&] { m_editModel.OnUIDataChanged(child); });
    return S_OK;
}
