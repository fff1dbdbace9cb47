#include "guicontrols/EditDTMAddrDialog.h"

#include "guicontrols/Resource.h"
#include "guicontrols/shared/ApplyAddresses.h"
#include "guicontrols/shared/GuiCallbackQueries.h"
#include "guicontrols/Texts.h"
#include "interfaces/DtmRequests.h"
#include "platform/com/Variant.h"
#include "uiframework/ValueConversions.h"

namespace {

enum Column
{
    kAddress,
    kTag,
    kDeviceType,
    kManufacturer,
};

constexpr int kSpareColumnWidth = 60;

constexpr Caption kCaptions[] = {
    {IDC_CHANGE_ADDRESS, texts::kChangeAddress},
    {IDC_NEW_ADDRESS_LABEL, texts::kNewAddress},
    {IDC_OLD_ADDRESS_LABEL, texts::kOldAddress},
};

CAddressListView::Texts Headings(const com::Ptr<IDTMBaseServices>& services)
{
    return {LookUpText(services, texts::kAddressColumn), LookUpText(services, texts::kTagColumn),
            LookUpText(services, texts::kDeviceTypeColumn), LookUpText(services, texts::kManufacturerColumn)};
}

} // namespace

CEditDTMAddrDialog::CEditDTMAddrDialog()
    : CompositeControl({__uuidof(EditDTMAddrDialog), kQuelviewLibrary, __uuidof(IEditDTMAddrDialog), IDD_ADDRESS_LIST})
{}

HRESULT CEditDTMAddrDialog::SetEditDTMAddrCallback(IDispatch* guiCallback, IDispatch* dtmBaseServices)
{
    return com::Guard([&] {
        m_services = com::Query<IDTMBaseServices>(dtmBaseServices);
        if (m_services)
            ShowTexts();
        if (guiCallback == nullptr)
            return E_FAIL;
        m_callback = com::Query<IHARTGuiCallback>(guiCallback);
        m_rows.SetCallback(m_callback.Get());
        if (!m_callback)
            return E_NOINTERFACE;
        if (!ArePrivateDialogsAllowed(m_callback))
            EnablePrivateDialogs(false);
        m_callback->UpdateEditChildDTMAddrDlg(static_cast<IEditDTMAddrDialog*>(this));
        m_list.SelectRow(0);
        return S_OK;
    });
}

HRESULT CEditDTMAddrDialog::InitChildDTMPropList()
{
    if (!m_list.Exists())
        return E_FAIL;
    return com::Guard([&] {
        m_list.Clear();
        m_rows.Clear();
        // The list reports no change of selection for this.
        ShowSelection();
    });
}

HRESULT CEditDTMAddrDialog::SetChildDTMProp(BSTR address, BSTR tag, BSTR deviceType, BSTR manufacturer)
{
    if (!m_list.Exists())
        return E_FAIL;
    return com::Guard([&] {
        m_list.AppendRow(
            {com::ToString(address), com::ToString(tag), com::ToString(deviceType), com::ToString(manufacturer)},
            LeadingNumber(com::View(address)));
        m_rows.AddRow(com::ToString(address));
        m_list.FitColumns();
    });
}

HRESULT CEditDTMAddrDialog::EnableControls(long enabled)
{
    m_controlsEnabled = enabled != 0;
    UpdateEnabling();
    return S_OK;
}

HRESULT CEditDTMAddrDialog::EnablePrivateDialogs(long enabled)
{
    m_privateDialogsAllowed = enabled != 0;
    UpdateEnabling();
    return S_OK;
}

HRESULT CEditDTMAddrDialog::HasAddressChanged(VARIANT_BOOL* changed)
{
    com::Return(changed, com::ToVariantBool(m_rows.HasChanges()));
    return S_OK;
}

HRESULT CEditDTMAddrDialog::ApplyNewDeviceAddress()
{
    return com::Guard([&] { return ApplyAddresses(m_rows, m_list, *this); });
}

std::uint8_t CEditDTMAddrDialog::GetCurrentAddress()
{
    const int row = m_list.GetSelectedRow();
    return row >= 0 ? static_cast<std::uint8_t>(LeadingNumber(m_list.GetText(row, kAddress))) : 0;
}

bool CEditDTMAddrDialog::ApplyAddressToSelection(std::uint8_t oldAddress, std::uint8_t newAddress)
{
    const int row = m_list.GetSelectedRow();
    return row >= 0 && ApplyAddress(oldAddress, newAddress, row);
}

bool CEditDTMAddrDialog::ApplyAddress(std::uint8_t oldAddress, std::uint8_t newAddress, int row)
{
    if (!m_list.Exists() || !m_callback || m_list.GetText(row, kAddress) != std::to_wstring(oldAddress))
        return false;
    VARIANT_BOOL ignored = VARIANT_FALSE;
    m_callback->SetItem(com::Bstr(DtmRequest::kSelectAddressRow), com::Variant(row), &ignored);
    const auto cell = [&](Column column) { return com::Bstr(m_list.GetText(row, column)); };
    if (FAILED(m_callback->ChangeChildDTMAddr(oldAddress, cell(kTag), cell(kDeviceType), cell(kManufacturer),
                                              newAddress))) {
        return false;
    }
    m_list.SetText(row, kAddress, std::to_wstring(newAddress));
    m_list.SetData(row, newAddress);
    return true;
}

win::Result CEditDTMAddrDialog::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_SIZE:
        m_layout.Resize();
        return 0;
    case WM_COMMAND:
        return win::ReflectToChild(Handle(), message);
    case WM_DESTROY:
        OnDestroy();
        return win::kUnhandled;
    default:
        if (message.IsNotify(IDC_CHILD_LIST, LVN_ITEMCHANGED) && m_controlsEnabled)
            ShowSelection();
        return win::kUnhandled;
    }
}

void CEditDTMAddrDialog::OnInitDialog()
{
    m_layout.AddControl(IDC_CHILD_LIST, Anchor::All);
    for (const int id :
         {IDC_OLD_ADDRESS_LABEL, IDC_NEW_ADDRESS_LABEL, IDC_OLD_ADDRESS, IDC_NEW_ADDRESS_ICON, IDC_NEW_ADDRESS}) {
        m_layout.AddControl(id, Anchor::Left | Anchor::Bottom);
    }
    m_list.Attach(Item(IDC_CHILD_LIST), Headings(nullptr), kSpareColumnWidth);
    m_rows.Attach(Item(IDC_OLD_ADDRESS), Item(IDC_NEW_ADDRESS), Item(IDC_NEW_ADDRESS_ICON));
    m_rows.FillAddresses();
    UpdateEnabling();
    m_layout.RecordPositions();
}

void CEditDTMAddrDialog::OnDestroy()
{
    m_list.Detach();
    if (m_services) {
        VARIANT_BOOL ignored = VARIANT_FALSE;
        m_services->SetItem(com::Bstr(DtmRequest::kReleaseAddressList), com::Variant(L""), &ignored);
    }
}

void CEditDTMAddrDialog::ShowTexts()
{
    SetCaptions(*this, kCaptions, m_services);
    m_list.SetHeadings(Headings(m_services));
    m_list.FitColumns();
}

void CEditDTMAddrDialog::ShowSelection()
{
    m_rows.SelectRow(m_list.GetSelectedRow());
    UpdateEnabling();
    m_rows.NotifyChanged();
}

void CEditDTMAddrDialog::UpdateEnabling()
{
    const bool editable = m_controlsEnabled && m_privateDialogsAllowed && m_list.GetSelectedRow() >= 0;
    EnableWindow(m_list.Handle(), m_controlsEnabled);
    EnableWindow(Item(IDC_CHANGE_ADDRESS), editable);
    EnableWindow(Item(IDC_NEW_ADDRESS), editable);
}
