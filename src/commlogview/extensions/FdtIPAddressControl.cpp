/*
 * Wraps the system's IP address window and sends what the user enters to the edit model.
 * m_committed holds the text last applied or sent: when the focus leaves, only a difference from
 * it is sent, while Enter sends in any case. The window's inner fields are subclassed to catch
 * keys and pasting, whereas the loss of focus is seen in the address window's own messages.
 */
#include "commlogview/extensions/FdtIPAddressControl.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/UIEventsImpl.h"
#include "uiframework/ValueConversions.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kFieldCount = 4;

// Each number gives its low eight bits.
DWORD ParseAddress(std::wstring_view text)
{
    // Too few or too many dots give 0 at once: "10.0.1" shows as 0.0.0.0.
    if (std::ranges::count(text, L'.') != kFieldCount - 1)
        return 0;
    try {
        DWORD address = 0;
        for (int field = 0; field < kFieldCount; ++field) {
            const std::wstring_view number = text.substr(0, text.find(L'.'));
            address = address << 8 | LOBYTE(TextToULong(number));
            // No dot follows the last number, so the minimum keeps this from going past the end.
            text.remove_prefix(std::min(number.size() + 1, text.size()));
        }
        return address;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

void CFdtIPAddressControl::CreateInput(int x)
{
    win::UseCommonControls(ICC_INTERNET_CLASSES);
    CreateChild(m_address, {
                               .className = WC_IPADDRESSW,
                               .style = kChildStyle | WS_TABSTOP,
                               .exStyle = WS_EX_CLIENTEDGE,
                               .rect = ControlRect(x, 0),
                           });
    SubclassFields();
}

void CFdtIPAddressControl::AttachWindows(HWND label, HWND icon, HWND address)
{
    const bool hasAddress = m_address.Subclass(address);
    AttachRow(label, icon, nullptr, hasAddress && !IsWindowEnabled(address));
    SubclassFields();
}

void CFdtIPAddressControl::SubclassFields()
{
    m_fields.clear();
    for (HWND field = GetWindow(m_address.Handle(), GW_CHILD); field != nullptr && m_fields.size() < kFieldCount;
         field = GetWindow(field, GW_HWNDNEXT)) {
        // A std::list does not move its elements as it grows, so each stays in place while its
        // field is subclassed.
        m_fields.emplace_back([this](const win::Message& message) { return HandleFieldMessage(message); });
        m_fields.back().Subclass(field);
    }
}

std::wstring CFdtIPAddressControl::GetAddressText() const
{
    DWORD address = 0;
    win::Send(m_address.Handle(), IPM_GETADDRESS, 0, &address);
    return ULongToText(FIRST_IPADDRESS(address)) + L'.' + ULongToText(SECOND_IPADDRESS(address)) + L'.' +
           ULongToText(THIRD_IPADDRESS(address)) + L'.' + ULongToText(FOURTH_IPADDRESS(address));
}

void CFdtIPAddressControl::SetAddressText(const std::wstring& text)
{
    win::Send(m_address.Handle(), IPM_SETADDRESS, 0, ParseAddress(text));
}

void CFdtIPAddressControl::ApplyControlData(const CXmlNode& element)
{
    // Keeps the new value from going back to the edit model as if the user had typed it.
    const CBlockEvents blocked = BlockEvents();
    ApplyUntilFailure([&] {
        ApplyAvailable(element);
        ApplySemanticError(element);
        ApplyLabel(element, LabelWindow());
        ApplyTooltip(element, LabelWindow());
        ApplyRefreshing(element);
        ApplyModified(element);
        m_committed = element.Attribute(L"value", kNoAddress);
        SetAddressText(m_committed);
        ApplyEnabled(element);
        ApplyVisible(element);
        UpdateState();
    });
}

void CFdtIPAddressControl::Commit()
{
    // m_committed is left alone here, so the change can still be noticed and sent later.
    if (!CanRaiseEvents()) {
        UpdateState();
        return;
    }
    m_committed = GetAddressText();
    CTextDataSetEventImpl event(GetViewId(), GetControlId(), GetTag(), m_committed, true);
    // The receiver may destroy this control, so nothing may follow.
    Raise(event);
}

win::Result CFdtIPAddressControl::HandleAddressMessage(const win::Message& message)
{
    if (message.id != WM_COMMAND || message.CommandCode() != EN_KILLFOCUS)
        return win::kUnhandled;
    // The window goes first, because this is when it brings the field that was left into range.
    const LRESULT result = m_address.DefaultProcessing(message);
    OnKillFocus();
    return result;
}

void CFdtIPAddressControl::OnKillFocus()
{
    // Going from one field to the next also ends up here, but the focus is then still inside the
    // address window and nothing is sent.
    if (GetAddressText() != m_committed && !win::IsWithin(m_address.Handle(), GetFocus()))
        Commit();
}

void CFdtIPAddressControl::OnKeyUp(WPARAM key)
{
    if (key == VK_RETURN)
        Commit();
}

win::Result CFdtIPAddressControl::HandleFieldMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_PASTE:
        // Swallowed, so pasting does not change the field.
        return 0;
    case WM_KEYUP:
        OnKeyUp(message.wParam);
        // A constant, because the Enter key may have led to the end of this control.
        return 0;
    default:
        return win::kUnhandled;
    }
}
