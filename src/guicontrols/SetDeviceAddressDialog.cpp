/*
 * Lets the user confirm or correct a new child's tag and address, and writes back just what
 * changed. SetDeviceAddressCallback must come first, as it supplies the callback for reading and
 * writing. SetDeviceAddress then loads the child's values into the fields and keeps them in m_tag
 * and m_addressText; UpdateDeviceAddress compares the fields with these copies. A write that
 * succeeds moves its copy forward, so a repeated update sends only what is still pending.
 */
#include "guicontrols/SetDeviceAddressDialog.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "guicontrols/Resource.h"
#include "guicontrols/shared/ShortAddress.h"
#include "guicontrols/Texts.h"
#include "platform/ModulePath.h"

namespace {

constexpr int kLongestTag = 8;
// Two characters still let the user type 64 to 99, so UpdateDeviceAddress has to check the range
// itself.
constexpr int kLongestAddress = 2;

constexpr Caption kCaptions[] = {
    {IDC_NEW_DEVICE_DESCRIPTION, texts::kNewDeviceDescription},
    {IDC_NEW_DEVICE_GROUP, texts::kNewDeviceGroup},
    {IDC_NEW_DEVICE_TAG_LABEL, texts::kNewDeviceTag},
    {IDC_NEW_DEVICE_ADDRESS_LABEL, texts::kNewDeviceAddress},
};

} // namespace

CSetDeviceAddressDialog::CSetDeviceAddressDialog()
    : CompositeControl(
          {__uuidof(SetDeviceAddressDialog), kQuelviewLibrary, __uuidof(ISetDeviceAddressDialog), IDD_NEW_DEVICE})
{}

// The services are optional and affect just the texts: without them the captions stay as the
// dialog template has them. The callback is required, and its absence gives E_NOINTERFACE.
HRESULT CSetDeviceAddressDialog::SetDeviceAddressCallback(IDispatch* guiCallback, IDispatch* dtmBaseServices)
{
    if (guiCallback == nullptr)
        return E_POINTER;
    return com::Guard([&] {
        m_services = com::Query<IDTMBaseServices>(dtmBaseServices);
        if (m_services)
            SetCaptions(*this, kCaptions, m_services);
        m_callback = com::Query<IHARTGuiCallback>(guiCallback);
        return m_callback ? S_OK : E_NOINTERFACE;
    });
}

HRESULT CSetDeviceAddressDialog::UpdateDeviceAddress()
{
    return com::Guard([&] {
        const std::wstring tag = win::GetText(Item(IDC_NEW_DEVICE_TAG));
        const std::wstring addressText = win::GetText(Item(IDC_NEW_DEVICE_ADDRESS));
        const auto address = ToAddress(addressText);
        // Checked before anything is written, so an invalid address also holds back a changed tag.
        if (!address || *address > kHighestShortAddress) {
            win::SetText(Item(IDC_NEW_DEVICE_RESTRICTION), LookUpText(m_services, texts::kAddressRestriction));
            PointOut(IDC_NEW_DEVICE_ADDRESS);
            return E_FAIL;
        }
        // Both writes run before the results are combined. Joined directly with &&, a refused tag
        // would keep the address from being tried.
        const bool tagTaken = WriteTag(tag);
        const bool addressTaken = WriteAddress(addressText, *address);
        if (tagTaken && addressTaken)
            return S_OK;
        // If both were refused, the tag is pointed out first.
        PointOut(tagTaken ? IDC_NEW_DEVICE_ADDRESS : IDC_NEW_DEVICE_TAG);
        return E_FAIL;
    });
}

// Returns whether the child has this tag. With "PUMP1" stored and "PUMP2" typed, a refusal leaves
// "PUMP1" in m_tag, so the next update tries again; after a success the same text needs no call.
bool CSetDeviceAddressDialog::WriteTag(const std::wstring& tag)
{
    if (tag != m_tag && SUCCEEDED(m_callback->SetDeviceDtmTag(com::Bstr(m_systemTag), com::Bstr(tag))))
        m_tag = tag;
    return tag == m_tag;
}

// Works like WriteTag. The text is compared, not the number, so "05" in place of "5" counts as a
// change.
bool CSetDeviceAddressDialog::WriteAddress(const std::wstring& text, short address)
{
    if (text != m_addressText && SUCCEEDED(m_callback->SetDeviceDtmAddress(com::Bstr(m_systemTag), address)))
        m_addressText = text;
    return text == m_addressText;
}

// Shows the user which field keeps the window open.
void CSetDeviceAddressDialog::PointOut(int editId)
{
    if (const HWND edit = Item(editId)) {
        SetFocus(edit);
        // The range 0 to -1 selects the whole text, so typing replaces it.
        win::Send(edit, EM_SETSEL, 0, -1);
    }
}

HRESULT CSetDeviceAddressDialog::SetDeviceAddress()
{
    return com::Guard([&] {
        if (m_callback)
            ReadChild();
        // Setting the text raises EN_CHANGE, which also clears a restriction notice left from an
        // earlier attempt.
        win::SetText(Item(IDC_NEW_DEVICE_ADDRESS), m_addressText);
        // The field cuts a long tag and turns it into capitals. That is not the user's change, and must not be written.
        if (win::SetText(Item(IDC_NEW_DEVICE_TAG), m_tag))
            m_tag = win::GetText(Item(IDC_NEW_DEVICE_TAG));
        return S_FALSE;
    });
}

void CSetDeviceAddressDialog::ReadChild()
{
    com::Bstr tag;
    short address = 0;
    com::Bstr systemTag;
    // The results are not checked: where a call fills in nothing, the field shows an empty tag or
    // the address "0".
    m_callback->GetDeviceDtmTag(tag.Put());
    m_callback->GetDeviceDtmAddress(&address);
    m_callback->GetDeviceDtmSystemTag(systemTag.Put());
    m_tag = tag.ToString();
    // Plain decimal, the form in which WriteAddress later compares the field's text.
    m_addressText = std::to_wstring(address);
    m_systemTag = systemTag.ToString();
}

HRESULT CSetDeviceAddressDialog::EnableControls(long enabled)
{
    EnableWindow(Item(IDC_NEW_DEVICE_TAG), enabled != 0);
    EnableWindow(Item(IDC_NEW_DEVICE_ADDRESS), enabled != 0);
    return S_OK;
}

win::Result CSetDeviceAddressDialog::OnMessage(const win::Message& message)
{
    if (message.id == WM_INITDIALOG) {
        OnInitDialog();
        return TRUE;
    }
    if (message.IsCommand(IDC_NEW_DEVICE_ADDRESS, EN_CHANGE)) {
        // The notice concerns the address as it was, so it goes as soon as the user edits the
        // field.
        win::SetText(Item(IDC_NEW_DEVICE_RESTRICTION), L"");
        return 0;
    }
    if (message.id == WM_DESTROY)
        m_tagEdit.Unsubclass();
    return win::kUnhandled;
}

void CSetDeviceAddressDialog::OnInitDialog()
{
    const std::wstring path = GetModuleDirectory(ThisModule()) + L"Information.ico";
    if (const HANDLE icon = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)) {
        // An icon loaded from a file belongs to the caller, and the static control does not
        // destroy it, so m_icon keeps it. If the file is missing, the dialog opens without it.
        m_icon.reset(static_cast<HICON>(icon));
        win::Send(Item(IDC_NEW_DEVICE_ICON), STM_SETICON, icon);
    }
    m_tagEdit.Subclass(Item(IDC_NEW_DEVICE_TAG));
    win::Send(Item(IDC_NEW_DEVICE_TAG), EM_SETLIMITTEXT, kLongestTag);
    win::Send(Item(IDC_NEW_DEVICE_ADDRESS), EM_SETLIMITTEXT, kLongestAddress);
}
