#include "platform/window/StatusBar.h"

#include <commctrl.h>

#include <vector>

namespace win {

bool StatusBar::Create(HWND parent, DWORD style, UINT id)
{
    UseCommonControls(ICC_BAR_CLASSES);
    return Window::Create({.className = STATUSCLASSNAMEW, .parent = parent, .style = style, .id = id});
}

void StatusBar::SetPanes(std::span<const int> widths)
{
    struct
    {
        int horizontal;
        int vertical;
        int betweenPanes;
    } borders{};
    Send(Handle(), SB_GETBORDERS, 0, &borders);

    constexpr int kToTheEnd = -1;
    std::vector<int> rightEdges;
    int edge = 0;
    for (const int width : widths) {
        edge += borders.betweenPanes + width;
        rightEdges.push_back(edge);
    }
    rightEdges.push_back(kToTheEnd);
    Send(Handle(), SB_SETPARTS, rightEdges.size(), rightEdges.data());
}

void StatusBar::SetPaneText(int pane, const std::wstring& text)
{
    Send(Handle(), SB_SETTEXTW, pane, text.c_str());
}

void StatusBar::SetPaneToolTip(int pane, const std::wstring& text)
{
    Send(Handle(), SB_SETTIPTEXTW, pane, text.c_str());
}

void StatusBar::SetPaneIcon(int pane, HICON icon)
{
    Send(Handle(), SB_SETICON, pane, icon);
}

} // namespace win
