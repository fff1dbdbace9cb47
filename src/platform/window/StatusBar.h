#pragma once

#include "platform/window/Window.h"

#include <span>

namespace win {

// A status bar of fixed panes, each with a text, an icon and a tooltip. Panes are addressed by index.
class StatusBar : public Window
{
public:
    bool Create(HWND parent, DWORD style, UINT id);

    // One pane for each width, and a last one that takes the rest of the bar.
    void SetPanes(std::span<const int> widths);

    void SetPaneText(int pane, const std::wstring& text);
    void SetPaneToolTip(int pane, const std::wstring& text);
    // The icon stays the caller's; null removes it.
    void SetPaneIcon(int pane, HICON icon);
};

} // namespace win
