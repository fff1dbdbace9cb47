#pragma once

#include "platform/window/Window.h"
#include "uiframework/IconCache.h"

#include <optional>
#include <set>

class CUIAddrManager;

// The combo box for a new address, with an icon beside it that marks its text as invalid, changed or unchanged.
// Its dialog must pass WM_COMMAND to win::ReflectToChild. Used on the dialog's thread.
class CCustomComboBoxControl final : public win::Window
{
public:
    explicit CCustomComboBoxControl(CUIAddrManager& rows);

    void Attach(HWND comboBox, HWND icon);
    void AddAddress(int address);

    // Shows a text that does not come from the user, so the rows are not told.
    void SetText(const std::wstring& text);

    // True when the text is exactly one of the entries.
    bool IsValid() const { return m_entries.contains(m_text); }

private:
    win::Result HandleMessage(const win::Message& message) override;
    win::Result HandleEditMessage(const win::Message& message);
    void AcceptSelection();
    void Accept(std::wstring text);
    void UpdateIcon();

    CUIAddrManager& m_rows;
    win::ContainedWindow m_editField;
    HWND m_icon = nullptr;
    std::optional<CIconCacheUse> m_iconCache;
    std::set<std::wstring> m_entries;
    std::wstring m_text;
    bool m_settingText = false;
};
