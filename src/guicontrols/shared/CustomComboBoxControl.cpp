#include "guicontrols/shared/CustomComboBoxControl.h"

#include "guicontrols/shared/UIAddrManager.h"
#include "uiframework/AutoFlag.h"

CCustomComboBoxControl::CCustomComboBoxControl(CUIAddrManager& rows)
    : m_rows(rows), m_editField([this](const win::Message& message) { return HandleEditMessage(message); })
{}

void CCustomComboBoxControl::Attach(HWND comboBox, HWND icon)
{
    m_iconCache.emplace();
    m_icon = icon;
    if (IsWindow(icon))
        win::ModifyStyle(icon, 0, SS_NOTIFY);
    m_entries.clear();
    m_text.clear();
    if (Subclass(comboBox))
        m_editField.Subclass(GetWindow(comboBox, GW_CHILD));
}

void CCustomComboBoxControl::AddAddress(int address)
{
    const std::wstring text = std::to_wstring(address);
    const LRESULT index = win::Send(Handle(), CB_ADDSTRING, 0, text.c_str());
    win::Send(Handle(), CB_SETITEMDATA, index, address);
    m_entries.insert(text);
}

void CCustomComboBoxControl::SetText(const std::wstring& text)
{
    const CAutoFlag settingText(m_settingText);
    m_text = text;
    // The arrow keys go on from the selected entry, which must not be that of another row.
    win::Send(Handle(), CB_SETCURSEL, IsValid() ? win::Send(Handle(), CB_FINDSTRINGEXACT, -1, text.c_str()) : -1);
    win::SetText(Handle(), text);
    UpdateIcon();
}

win::Result CCustomComboBoxControl::HandleMessage(const win::Message& message)
{
    if (message.IsReflectedCommand(CBN_SELCHANGE)) {
        AcceptSelection();
    } else if (message.IsReflectedCommand(CBN_EDITCHANGE) || message.IsReflectedCommand(CBN_KILLFOCUS)) {
        Accept(win::GetText(Handle()));
    } else if (message.id == WM_DESTROY) {
        m_editField.Unsubclass();
        Unsubclass();
        m_icon = nullptr;
        m_iconCache.reset();
    }
    return win::kUnhandled;
}

win::Result CCustomComboBoxControl::HandleEditMessage(const win::Message& message)
{
    if (message.id == WM_KEYUP && message.wParam == VK_RETURN)
        Accept(win::GetText(Handle()));
    return win::kUnhandled;
}

// The edit field still holds the previous text at this point.
void CCustomComboBoxControl::AcceptSelection()
{
    if (const LRESULT index = win::Send(Handle(), CB_GETCURSEL); index != CB_ERR)
        Accept(std::to_wstring(win::Send(Handle(), CB_GETITEMDATA, index)));
}

void CCustomComboBoxControl::Accept(std::wstring text)
{
    if (m_settingText)
        return;
    m_text = std::move(text);
    if (IsValid()) {
        m_rows.SetNewAddress(m_text);
    } else {
        // Typing "64" passes through "6", which the user never meant.
        m_rows.DiscardNewAddress();
    }
    m_rows.NotifyChanged();
    UpdateIcon();
}

void CCustomComboBoxControl::UpdateIcon()
{
    IconId icon = IconId::Invalid;
    if (IsValid())
        icon = m_text == m_rows.GetOldAddressText() ? IconId::Normal : IconId::Modified;
    win::Send(m_icon, STM_SETICON, GetResourceIcon(icon));
}
