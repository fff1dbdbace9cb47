/*
 * Moves seven settings between the call-back and seven combo boxes. ShowSettings loads the stored
 * values, TrackChange follows the user's edits, and UpdateHARTSettings checks the input and writes
 * it back. Loading and storing both end in TakeSnapshot, which sets the state that later edits are
 * compared with. Window and call-back may come in either order, so SetConfigurationCallback and
 * OnInitDialog each load the settings if the other has already happened.
 */
#include "uicomponents/HARTConfigurationUI.h"

#include "guicontrols/shared/ShortAddress.h"
#include "platform/com/Variant.h"
#include "platform/ComPortList.h"
#include "platform/ModulePath.h"
#include "uicomponents/PortSelfTest.h"
#include "uicomponents/Resource.h"
#include "uicomponents/Texts.h"

#include <algorithm>
#include <cstdlib>

namespace {

using DefaultItem = CSettingField::DefaultItem;
using UnknownValue = CSettingField::UnknownValue;
using Items = std::vector<CSettingField::Item>;

constexpr int kFewestPreambles = 5;
constexpr int kMostPreambles = 20;
constexpr int kFewestRetriesOffered = 1;
constexpr int kMostRetriesOffered = 20;
// Limits what can be typed, not what the list offers: the user may enter more than 20 retries, up
// to 99999999.
constexpr int kRetriesLength = 8;
constexpr int kMarkerSize = 16;

constexpr Caption kCaptions[] = {
    {IDC_INTERFACE_GROUP, {L"COMMUNICATION_INTERFACE", L"Communication Interface"}},
    {IDC_PORT_LABEL, {L"PORT", L"Port"}},
    {IDC_UPDATE_PORT_LIST, {L"UPDATE_PORT_LIST", L"Update Port List"}},
    {IDC_ACCESS_MODE_LABEL, {L"ACCESS_MODE", L"Access Mode"}},
    {IDC_SELF_TEST, {L"SELF_TEST", L"Self Test"}},
    {IDC_HART_GROUP, {L"HART", L"HART"}},
    {IDC_PREAMBLES_LABEL, {L"PREAMBLES", L"Preambles"}},
    {IDC_MASTER_LABEL, {L"MASTER", L"Master"}},
    {IDC_RETRIES_LABEL, {L"RETRIES", L"Retries"}},
    {IDC_SCAN_START_LABEL, {L"SCAN_START_ADDRESS", L"Scan Start Address"}},
    {IDC_SCAN_END_LABEL, {L"SCAN_END_ADDRESS", L"Scan End Address"}},
};

const DialogText& TextOf(SelfTestResult result)
{
    switch (result) {
    case SelfTestResult::ModemConnected:
        return texts::kModemConnected;
    case SelfTestResult::NoModem:
        return texts::kNoModem;
    case SelfTestResult::PortOpens:
        return texts::kPortOpens;
    case SelfTestResult::PortDoesNotOpen:
        // Leaves for the return after the switch, which also answers for a value outside the
        // enumeration.
        break;
    }
    return texts::kPortDoesNotOpen;
}

// Both ends are included, so Numbers(5, 20) gives 16 items. If first is greater than last, the
// list is empty.
Items Numbers(int first, int last)
{
    Items items;
    for (int number = first; number <= last; ++number)
        items.push_back({std::to_wstring(number), std::to_wstring(number)});
    return items;
}

Items PresentPorts()
{
    ComPortList ports;
    EnumerateComPorts(ports);
    Items items;
    for (const ComPortEntry& port : ports)
        items.push_back({port.name, port.name});
    return items;
}

bool IsWholeNumber(const std::wstring& text)
{
    // Empty text needs its own test, because the search finds no wrong character in it either.
    // "12" passes, "-1" and "1 2" do not.
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}

int AddressIn(const CSettingField& field)
{
    // Text that does not start with a number, empty text included, reads as address 0.
    return _wtoi(field.Value().c_str());
}

// Keeps a button disabled while its work runs, and gives it the focus back that it loses by that.
class BusyButton
{
public:
    // The focus is looked up before the body disables the button, since a disabled window loses
    // it.
    explicit BusyButton(HWND button) : m_button(button), m_hadFocus(GetFocus() == button)
    {
        EnableWindow(m_button, FALSE);
    }
    BusyButton(const BusyButton&) = delete;
    BusyButton& operator=(const BusyButton&) = delete;
    ~BusyButton()
    {
        // Enabling comes first, because a disabled window cannot take the focus.
        EnableWindow(m_button, TRUE);
        if (m_hadFocus)
            SetFocus(m_button);
    }

private:
    HWND m_button;
    bool m_hadFocus;
};

} // namespace

CHARTConfigurationUI::CHARTConfigurationUI()
    : CompositeControl(
          {__uuidof(HARTConfigurationUI), kQuelwidgetLibrary, __uuidof(IHARTConfigurationUI), IDD_SETTINGS}),
      m_port({HartSetting::kPort, IDC_PORT, IDC_PORT_MARKER, DefaultItem::First, UnknownValue::Ignore}),
      m_accessMode({HartSetting::kAccessMode, IDC_ACCESS_MODE, IDC_ACCESS_MODE_MARKER}),
      m_preambles({HartSetting::kPreambles, IDC_PREAMBLES, IDC_PREAMBLES_MARKER}),
      m_master({HartSetting::kMaster, IDC_MASTER, IDC_MASTER_MARKER}),
      m_retries({HartSetting::kRetries, IDC_RETRIES, IDC_RETRIES_MARKER}),
      m_scanStart({HartSetting::kScanStartAddress, IDC_SCAN_START, IDC_SCAN_START_MARKER}),
      m_scanEnd({HartSetting::kScanEndAddress, IDC_SCAN_END, IDC_SCAN_END_MARKER, DefaultItem::Last})
{}

// If the window is already up, all settings are read anew from the new call-back and become the
// state that edits are compared with. Otherwise OnInitDialog does this later.
HRESULT CHARTConfigurationUI::SetConfigurationCallback(IDispatch* callback)
{
    return com::Guard([&] {
        m_callback = com::Query<IHARTGuiCallback>(callback);
        if (m_callback && Exists())
            ShowSettings();
    });
}

HRESULT CHARTConfigurationUI::UpdateHARTSettings()
{
    return com::Guard([&] {
        // A locked window, too, shows the first port in place of an absent one. Leaving it by OK must not store that.
        if (m_callback && !m_enabled && !IsModified())
            return S_OK;
        // The call-back is tested first, so without one no input is checked and no message
        // appears.
        if (!m_callback || !CheckInput())
            return S_FALSE;
        // Follows the check, so that only a whole number is kept, and precedes the loop that reads
        // the values.
        m_retries.KeepTypedValue();
        for (const CSettingField* field : Fields()) {
            // A computer without any port has none to offer, and the project keeps the one that it names.
            if (const std::wstring value = field->Value(); !value.empty())
                m_callback->SetValue(com::Bstr(field->SettingId()), com::Bstr(value));
        }
        // What was just written becomes the new baseline for get_Modified, and the host is told.
        TakeSnapshot();
        return S_OK;
    });
}

// Any value but 0 enables. The flag is kept even without a window, because UpdateHARTSettings
// reads it.
HRESULT CHARTConfigurationUI::EnableControls(LONG enabled)
{
    m_enabled = enabled != 0;
    if (Exists()) {
        for (const CSettingField* field : Fields())
            EnableWindow(field->ComboBox(), m_enabled);
        EnableWindow(Item(IDC_UPDATE_PORT_LIST), m_enabled);
        EnableWindow(Item(IDC_SELF_TEST), m_enabled);
    }
    return S_OK;
}

HRESULT CHARTConfigurationUI::get_Modified(VARIANT_BOOL* modified)
{
    return com::Return(modified, com::ToVariantBool(IsModified()));
}

win::Result CHARTConfigurationUI::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        break;
    case WM_COMMAND:
        return OnCommand(message);
    case WM_DESTROY:
        // The fields are members and outlive the window, so they let go of its combo boxes here.
        // OnInitDialog attaches them to the next one.
        std::ranges::for_each(Fields(), &CSettingField::Detach);
        break;
    }
    return win::kUnhandled;
}

win::Result CHARTConfigurationUI::OnCommand(const win::Message& message)
{
    if (message.IsCommand(IDC_UPDATE_PORT_LIST, BN_CLICKED)) {
        RefreshPorts();
        return 0;
    }
    if (message.IsCommand(IDC_SELF_TEST, BN_CLICKED)) {
        RunSelfTest();
        return 0;
    }
    if (message.IsCommand(IDC_RETRIES, CBN_EDITCHANGE)) {
        // This notification comes after the edit text has changed, so Value() already has the new
        // input.
        TrackChange(m_retries, m_retries.Value());
        return 0;
    }
    for (CSettingField* field : Fields()) {
        if (message.IsCommand(field->ComboBoxId(), CBN_SELCHANGE)) {
            // During CBN_SELCHANGE the edit part of a combo box still shows the previous text,
            // hence SelectedValue() here and not Value().
            TrackChange(*field, field->SelectedValue());
            return 0;
        }
    }
    return win::kUnhandled;
}

void CHARTConfigurationUI::OnInitDialog()
{
    // The fields get only the bare handle. The member owns the icon and has to keep it for as long
    // as they are attached.
    m_markerIcon.reset(static_cast<HICON>(
        LoadImageW(ThisModule(), MAKEINTRESOURCEW(IDI_CHANGE_MARKER), IMAGE_ICON, kMarkerSize, kMarkerSize, 0)));
    for (CSettingField* field : Fields())
        field->Attach(Handle(), m_markerIcon.get());

    // The lists are filled before ShowSettings, which selects the stored values from them.
    RefreshPorts();
    FillNamedChoices();
    m_preambles.SetItems(Numbers(kFewestPreambles, kMostPreambles));
    win::Send(m_retries.ComboBox(), CB_LIMITTEXT, kRetriesLength);
    m_retries.SetItems(Numbers(kFewestRetriesOffered, kMostRetriesOffered));
    m_scanStart.SetItems(Numbers(0, kHighestShortAddress));
    m_scanEnd.SetItems(Numbers(0, kHighestShortAddress));

    // A container may hand the call-back over first, or activate the control a second time.
    if (m_callback) {
        ShowSettings();
    } else {
        ShowText(IDC_SELF_TEST_RESULT, texts::kNotTested);
        TakeSnapshot();
    }
}

// The modem layer knows these choices by their English names only.
void CHARTConfigurationUI::FillNamedChoices()
{
    // The English name is the stored value, the looked-up text is what the user sees. For ports
    // and numbers the two are the same.
    const auto choice = [this](const DialogText& text) {
        return CSettingField::Item{std::wstring(text.english), LookUpText(m_callback, text)};
    };
    m_accessMode.SetItems({choice(texts::kDirect), choice(texts::kEmulated)});
    m_master.SetItems({choice(texts::kPrimaryMaster), choice(texts::kSecondaryMaster)});
}

void CHARTConfigurationUI::ShowSettings()
{
    // The shown texts depend on the call-back, so the choices are built again, and before one of
    // them is selected.
    FillNamedChoices();
    for (CSettingField* field : Fields())
        SelectFromSetting(*field);
    SetCaptions(*this, kCaptions, m_callback);
    ShowText(IDC_SELF_TEST_RESULT, texts::kNotTested);
    // Comes last, so that the values just loaded count as unmodified.
    TakeSnapshot();
}

void CHARTConfigurationUI::SelectFromSetting(CSettingField& field)
{
    // Stays empty without a call-back, and SelectStored then gets an empty text.
    com::Bstr value;
    if (m_callback)
        m_callback->GetValue(com::Bstr(field.SettingId()), value.Put());
    field.SelectStored(value.ToString());
}

void CHARTConfigurationUI::RefreshPorts()
{
    const BusyButton busy(Item(IDC_UPDATE_PORT_LIST));
    m_port.SetItems(PresentPorts());
    // The choice is made from the stored setting again, not from what the user had selected before
    // the refresh.
    SelectFromSetting(m_port);
    // With no port in the list there is nothing to compare, and the field's change state stays as
    // it was.
    if (m_port.HasSelection())
        TrackChange(m_port, m_port.Value());
}

void CHARTConfigurationUI::RunSelfTest()
{
    const BusyButton busy(Item(IDC_SELF_TEST));
    // Compared with the stored value and not the shown text, so the test works the same in every
    // language of the dialog.
    const bool directAccess = m_accessMode.Value() == HartSetting::kDirect;
    // The port and access mode tested are those on display, whether stored yet or not.
    ShowText(IDC_SELF_TEST_RESULT, TextOf(TestPort(m_port.Value(), directAccess)));
}

bool CHARTConfigurationUI::CheckInput()
{
    // Takes away the message of an earlier refusal before the input is judged again.
    win::Show(Item(IDC_ATTENTION), false);
    if (!IsWholeNumber(m_retries.Value())) {
        Refuse(m_retries, texts::kBadRetries);
        return false;
    }
    // Compared as numbers, since as text "10" would come before "9". Start 5 with end 5 passes,
    // start 6 with end 5 is refused.
    if (AddressIn(m_scanEnd) < AddressIn(m_scanStart)) {
        Refuse(m_scanStart, texts::kBadScanRange);
        return false;
    }
    return true;
}

void CHARTConfigurationUI::Refuse(const CSettingField& field, const DialogText& reason)
{
    // Without a window the input is still refused, but there is nowhere to show the reason.
    if (!Exists())
        return;
    ShowText(IDC_ATTENTION, reason);
    win::Show(Item(IDC_ATTENTION), true);
    SetFocus(field.ComboBox());
    // From 0 to -1 selects the whole text, so that typing replaces it. A combo box without an edit
    // part ignores the message.
    win::Send(field.ComboBox(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

bool CHARTConfigurationUI::IsModified()
{
    return std::ranges::any_of(Fields(), &CSettingField::IsModified);
}

void CHARTConfigurationUI::TrackChange(CSettingField& field, const std::wstring& value)
{
    field.Track(value);
    // A test result belongs to the values it was obtained with, so an edit that departs from the
    // snapshot withdraws it.
    if (field.IsModified())
        ShowText(IDC_SELF_TEST_RESULT, texts::kNotTested);
    // Sent for an edit back to the old value, too, so that the host can learn that nothing is
    // modified any more.
    NotifyChanged();
}

void CHARTConfigurationUI::TakeSnapshot()
{
    std::ranges::for_each(Fields(), &CSettingField::TakeSnapshot);
    NotifyChanged();
}

void CHARTConfigurationUI::NotifyChanged()
{
    if (m_callback)
        m_callback->OnUIDataChanged(static_cast<IHARTConfigurationUI*>(this));
}

void CHARTConfigurationUI::ShowText(int controlId, const DialogText& text)
{
    win::SetText(Item(controlId), LookUpText(m_callback, text));
}
