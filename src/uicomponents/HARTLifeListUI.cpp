/*
 * Has the call-back scan the loop and lists the devices that the scan reports. Scan starts it and
 * then waits in a modal progress dialog; Progress and ScanFinished are called meanwhile, and
 * ScanFinished fills the list and ends the dialog. The list view, m_addresses and m_devices share
 * one row numbering, so they are filled and emptied together. A new address goes through
 * ApplyAddress, which changes record and row only after the call-back has accepted it.
 * UpdateEnabling works out the state of the controls from two host flags and the selection, and
 * has to run after either changes.
 */
#include "uicomponents/HARTLifeListUI.h"

#include "guicontrols/shared/ApplyAddresses.h"
#include "guicontrols/shared/GuiCallbackQueries.h"
#include "platform/com/Variant.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "scanlist/ScanDeviceIdentificationList.h"
#include "uicomponents/Resource.h"
#include "uicomponents/Texts.h"

namespace {

// The same number as DM_SETDEFID, which carries a button's id in wParam; this message carries 0.
constexpr UINT kScanMessage = WM_USER + 1;

constexpr int kSpareColumnWidth = 30;

// In dialog units. The three tabs of an information line end at the last, however long its left item is.
constexpr int kInformationTabStops[] = {192, 196, 200};

// The device list takes up the growth of the window, while the controls below it keep their
// distance from the bottom edge.
constexpr std::pair<int, Anchor> kAnchors[] = {
    {IDC_LIVE_DEVICES, Anchor::All},
    {IDC_LIVE_INFORMATION, Anchor::Left | Anchor::Right | Anchor::Bottom},
    {IDC_LIVE_OLD_ADDRESS_LABEL, Anchor::Left | Anchor::Bottom},
    {IDC_LIVE_OLD_ADDRESS, Anchor::Left | Anchor::Bottom},
    {IDC_LIVE_NEW_ADDRESS_LABEL, Anchor::Left | Anchor::Bottom},
    {IDC_LIVE_NEW_ADDRESS, Anchor::Left | Anchor::Bottom},
    {IDC_LIVE_ADDRESS_MARKER, Anchor::Left | Anchor::Bottom},
    {IDC_LIVE_UPDATE, Anchor::Right | Anchor::Bottom},
};

constexpr Caption kCaptions[] = {
    {IDC_LIVE_CHANGE_ADDRESS, {L"BUTTON_CHANGE_DEVICE_ADDR", L"Change Address"}},
    {IDC_LIVE_DEVICE_INFO, {L"BUTTON_DEVICE_INFO", L"Device Info"}},
    {IDC_LIVE_UPDATE, {L"BUTTON_UPDATE_LIST", L"Update List"}},
    {IDC_LIVE_NEW_ADDRESS_LABEL, {L"CAPTION_NEW_ADDRESS", L"New Address"}},
    {IDC_LIVE_OLD_ADDRESS_LABEL, {L"CAPTION_OLD_ADDRESS", L"Old Address"}},
};

// The order of the columns has to be the same as in RowOf.
CAddressListView::Texts Headings(const com::Ptr<IHARTGuiCallback>& callback)
{
    return {LookUpText(callback, texts::kAddressColumn), LookUpText(callback, texts::kTagColumn),
            LookUpText(callback, texts::kDeviceTypeColumn), LookUpText(callback, texts::kManufacturerColumn)};
}

CAddressListView::Texts RowOf(const CScanDeviceIdentification& device, const CHartInformation& names)
{
    return {std::to_wstring(device.GetShortAddress()), Widen(device.GetIdTag_tag()),
            names.DeviceType(device.GetDeviceTypeID()), names.Manufacturer(device.GetManufacturerIdentificationCode())};
}

std::wstring InformationOf(const CScanDeviceIdentification& device, const CHartInformation& names)
{
    const std::pair<std::wstring, std::wstring> lines[] = {
        {L"Manufacturer ID    : " + names.Manufacturer(device.GetManufacturerIdentificationCode()),
         L"Universal Revision : " + std::to_wstring(device.GetUniversalCommandRevisionLevel())},
        {L"Device Type        : " + names.DeviceType(device.GetDeviceTypeID()),
         L"Software Revision  : " + std::to_wstring(device.GetSoftwareRevision())},
        {L"Device Revision    : " + std::to_wstring(device.GetDeviceCommandRevisionLevel()),
         L"Hardware Revision  : " + Widen(device.GetHardwareRevision())},
        {L"TAG Name           : " + Widen(device.GetIdTag_tag()),
         L"Device ID          : " + std::to_wstring(device.GetIdSerialNumber_deviceID())},
    };
    std::wstring text;
    for (const auto& [left, right] : lines)
        text += left + L"\t\t\t" + right + L"\r\n";
    // The last line has no partner on the right and no line break after it.
    return text + L"Description        : HART UNIVERSAL";
}

// The information lines are padded with blanks, which line up only when all characters are equally wide.
win::UniqueFont FixedPitchFontFor(HWND window)
{
    // Starts from the font the dialog already uses, so that height and weight stay and only pitch
    // and face change.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(win::Send(window, WM_GETFONT)), sizeof font, &font);
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynW(font.lfFaceName, L"Consolas", LF_FACESIZE);
    return win::UniqueFont(CreateFontIndirectW(&font));
}

} // namespace

CHARTLifeListUI::CHARTLifeListUI()
    : CompositeControl({__uuidof(HARTLifeListUI), kQuelwidgetLibrary, __uuidof(IHARTLifeListUI), IDD_LIVE_LIST})
{}

HRESULT CHARTLifeListUI::SetLifeListCallback(IDispatch* callback)
{
    if (callback == nullptr)
        return E_POINTER;
    return com::Guard([&] {
        // Queried into a local first, so that an object without the interface leaves the earlier
        // call-back in use.
        const auto offered = com::Query<IHARTGuiCallback>(callback);
        if (!offered)
            return E_NOINTERFACE;
        m_addresses.SetCallback(offered.Get());
        m_callback = offered;
        ShowTexts();
        // The host's answer on private dialogs is applied at once, which also brings the controls
        // up to date.
        return EnablePrivateDialogs(ArePrivateDialogsAllowed(m_callback));
    });
}

// S_OK does not mean that a scan has run or even started. Without a window the request is dropped.
HRESULT CHARTLifeListUI::UpdateLifeList()
{
    // Posted, so that the host can finish building its window before the modal dialog comes up.
    if (Exists())
        PostMessageW(Handle(), kScanMessage, 0, 0);
    return S_OK;
}

HRESULT CHARTLifeListUI::EnableControls(LONG enabled)
{
    m_enabled = enabled != 0;
    UpdateEnabling();
    return S_OK;
}

HRESULT CHARTLifeListUI::EnablePrivateDialogs(LONG enabled)
{
    m_dialogsPermitted = enabled != 0;
    UpdateEnabling();
    return S_OK;
}

HRESULT CHARTLifeListUI::HasAddressChanged(VARIANT_BOOL* changed)
{
    if (changed != nullptr)
        *changed = com::ToVariantBool(m_addresses.HasChanges());
    return S_OK;
}

HRESULT CHARTLifeListUI::ApplyNewDeviceAddress()
{
    // The calls to the host during this work may release its last reference, so the object holds
    // one on itself until the end.
    const com::Ptr<CHARTLifeListUI> alive(this);
    return com::Guard([&] { return ApplyAddresses(m_addresses, m_list, *this); });
}

HRESULT CHARTLifeListUI::ScanFinished(BSTR resultXml, VARIANT_BOOL success)
{
    // Nothing else ends the dialog, so no failure may get in the way of that.
    com::Guard([&] {
        // After a failed scan the rows of the previous one stay.
        if (success != VARIANT_FALSE && Exists())
            ShowDevices(com::View(resultXml));
    });
    // Stands outside the guard, so that the controls fit the rows even if ShowDevices broke off
    // halfway.
    UpdateEnabling();
    if (m_progressDialog)
        m_progressDialog->Finish();
    return S_OK;
}

HRESULT CHARTLifeListUI::Progress(BSTR message, short percentage, VARIANT_BOOL* cancel)
{
    return com::Guard([&] {
        // Answered before the dialog is looked at, so that a scan whose window is gone is still
        // told to stop.
        com::Check(com::Return(cancel, com::ToVariantBool(m_scanAbandoned)));
        const bool shown = !m_scanAbandoned && m_progressDialog && m_progressDialog->Exists();
        return shown ? m_progressDialog->Progress(message, percentage, cancel) : S_OK;
    });
}

std::uint8_t CHARTLifeListUI::GetCurrentAddress()
{
    // Without a selected row the answer is 0, the same as for a device at address 0.
    const CScanDeviceIdentification* device = DeviceInRow(m_list.GetSelectedRow());
    return device != nullptr ? device->GetShortAddress() : 0;
}

bool CHARTLifeListUI::ApplyAddressToSelection(std::uint8_t oldAddress, std::uint8_t newAddress)
{
    const int row = m_list.GetSelectedRow();
    return row >= 0 && ApplyAddress(oldAddress, newAddress, row);
}

bool CHARTLifeListUI::ApplyAddress(std::uint8_t oldAddress, std::uint8_t newAddress, int row)
{
    // Starts as false, so a call that succeeds without confirming the move counts as refused.
    VARIANT_BOOL moved = VARIANT_FALSE;
    if (!m_callback || FAILED(m_callback->SetDeviceAddress(oldAddress, newAddress, &moved)) || moved == VARIANT_FALSE)
        return false;
    // The device has moved by now, so the result is true even if the row has no record to update.
    if (CScanDeviceIdentification* device = DeviceInRow(row)) {
        device->SetShortAddress(newAddress);
        m_list.SetText(row, CAddressListView::kAddressColumn, std::to_wstring(newAddress));
    }
    return true;
}

win::Result CHARTLifeListUI::OnMessage(const win::Message& message)
{
    if ((message.id == kScanMessage && message.wParam == 0) || message.IsCommand(IDC_LIVE_UPDATE, BN_CLICKED)) {
        Scan();
        return 0;
    }
    if (message.IsCommand(IDC_LIVE_DEVICE_INFO, BN_CLICKED)) {
        ShowDeviceInformation();
        return 0;
    }
    // One click can bring this twice, for the row that loses the selection and for the one that
    // gains it.
    if (message.IsNotify(IDC_LIVE_DEVICES, LVN_ITEMCHANGED)) {
        OnSelectionChanged();
        return 0;
    }
    switch (message.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;
    case WM_SIZE:
        m_layout.Resize();
        break;
    case WM_COMMAND:
        return win::ReflectToChild(Handle(), message);
    case WM_DESTROY:
        OnDestroy();
        break;
    }
    return win::kUnhandled;
}

void CHARTLifeListUI::OnInitDialog()
{
    // Without a call-back for now; ShowTexts replaces the headings as soon as there is one.
    m_list.Attach(Item(IDC_LIVE_DEVICES), Headings(nullptr), kSpareColumnWidth);
    // The control does not copy the font it is given, so the member has to keep it.
    m_informationFont = FixedPitchFontFor(Handle());
    win::SetFont(Item(IDC_LIVE_INFORMATION), m_informationFont.get());
    win::Send(Item(IDC_LIVE_INFORMATION), EM_SETTABSTOPS, std::size(kInformationTabStops), kInformationTabStops);
    m_addresses.Attach(Item(IDC_LIVE_OLD_ADDRESS), Item(IDC_LIVE_NEW_ADDRESS), Item(IDC_LIVE_ADDRESS_MARKER));
    m_addresses.FillAddresses();

    for (const auto& [controlId, anchors] : kAnchors)
        m_layout.AddControl(controlId, anchors);
    m_layout.RecordPositions();
    ShowTexts();
    // Applies the flags that the host may have set before there was a window.
    UpdateEnabling();
}

void CHARTLifeListUI::OnDestroy()
{
    m_list.Detach();
    m_addresses.Clear();
    m_devices.clear();
    // A dialog here means that Scan is still waiting in DoModal. Finish lets it return, and the
    // flag makes Progress answer the next report with a cancel.
    if (m_progressDialog) {
        m_scanAbandoned = true;
        m_progressDialog->Finish();
    }
}

void CHARTLifeListUI::OnSelectionChanged()
{
    UpdateEnabling();
    // The search from -1 begins at the first row. It yields -1 if no row is both selected and
    // focused, and SelectRow gets that as well.
    const LRESULT row = win::Send(m_list.Handle(), LVM_GETNEXTITEM, -1, LVNI_SELECTED | LVNI_FOCUSED);
    m_addresses.SelectRow(static_cast<int>(row));
    if (m_callback)
        m_callback->OnUIDataChanged(static_cast<IHARTLifeListUI2*>(this));
    ShowDeviceInformation();
}

void CHARTLifeListUI::Scan()
{
    // A posted request also gets through the modal loop of a running scan.
    if (!m_list.Exists() || !m_callback || m_progressDialog)
        return;
    // May still be set from a window that went during an earlier scan, and would cancel this one
    // at its first report.
    m_scanAbandoned = false;
    // Created before the scan starts, so that a report arriving during the call already finds it.
    m_progressDialog.emplace(m_callback);
    // Runs on failure and exceptions as well. A dialog left behind would make the test above turn
    // down every later scan.
    const ScopeExit forgetDialog([this] { m_progressDialog.reset(); });
    if (SUCCEEDED(m_callback->Scan(PrimaryDispatch()))) {
        // While another application is in front there is no active window, and the frame would stay enabled.
        const HWND active = GetActiveWindow();
        m_progressDialog->DoModal(active != nullptr ? active : GetAncestor(Handle(), GA_ROOT));
    }
}

void CHARTLifeListUI::ShowDevices(std::wstring_view resultXml)
{
    m_list.Clear();
    m_addresses.Clear();
    int count = 0;
    CScanDeviceIdentificationList().GetScanResultList(Narrow(resultXml).c_str(), m_devices, count);

    // Read again for each result, and before the rows are built from the names.
    m_names.Load();
    for (const CScanDeviceIdentification& device : m_devices) {
        const CAddressListView::Texts row = RowOf(device, m_names);
        m_list.AppendRow(row);
        m_addresses.AddRow(row[CAddressListView::kAddressColumn]);
    }
    m_list.FitColumns();
    if (count > 0) {
        // The selection brings LVN_ITEMCHANGED, and OnSelectionChanged then notifies the host and
        // shows the details. An empty list sends no such notice, hence the direct call below.
        m_list.SelectRow(0);
    } else {
        m_addresses.NotifyChanged(); // what was pending went with its row
    }
}

void CHARTLifeListUI::ShowDeviceInformation()
{
    const CScanDeviceIdentification* device = DeviceInRow(m_list.GetSelectedRow());
    win::SetText(Item(IDC_LIVE_INFORMATION), device != nullptr ? InformationOf(*device, m_names) : L"");
}

void CHARTLifeListUI::ShowTexts()
{
    // Called when the call-back arrives and when the window is created; whichever comes second
    // does the work.
    if (m_callback && Exists()) {
        SetCaptions(*this, kCaptions, m_callback);
        m_list.SetHeadings(Headings(m_callback));
        // Follows the new headings, whose length may differ from the old ones.
        m_list.FitColumns();
    }
}

// The list is filled for a user who may not edit, too: selecting its first row must not unlock the address.
void CHARTLifeListUI::UpdateEnabling()
{
    if (!m_list.Exists())
        return;
    // If only the dialogs are forbidden, the list can still be browsed while the buttons and the
    // new address stay disabled.
    const bool mayUseLoop = m_enabled && m_dialogsPermitted;
    EnableWindow(m_list.Handle(), m_enabled);
    EnableWindow(Item(IDC_LIVE_UPDATE), mayUseLoop);
    for (const int controlId : {IDC_LIVE_CHANGE_ADDRESS, IDC_LIVE_DEVICE_INFO, IDC_LIVE_NEW_ADDRESS})
        EnableWindow(Item(controlId), mayUseLoop && m_list.GetSelectedRow() >= 0);
}

CScanDeviceIdentification* CHARTLifeListUI::DeviceInRow(int row)
{
    // A row of -1, meaning no selection, gives null. The pointer holds only until m_devices is
    // filled again or cleared.
    return row >= 0 && row < std::ssize(m_devices) ? &m_devices[row] : nullptr;
}
