#include "platform/window/Scroller.h"

#include <algorithm>

namespace win {

namespace {

constexpr int kLinePixels = 16;

struct ScrollKey
{
    WPARAM key;
    int bar;
    int request;
};

constexpr ScrollKey kScrollKeys[] = {
    {VK_UP, SB_VERT, SB_LINEUP},     {VK_DOWN, SB_VERT, SB_LINEDOWN},   {VK_PRIOR, SB_VERT, SB_PAGEUP},
    {VK_NEXT, SB_VERT, SB_PAGEDOWN}, {VK_HOME, SB_VERT, SB_TOP},        {VK_END, SB_VERT, SB_BOTTOM},
    {VK_LEFT, SB_HORZ, SB_LINELEFT}, {VK_RIGHT, SB_HORZ, SB_LINERIGHT},
};

// What is left for the content once the bars that it needs are shown. One bar can make the other necessary.
SIZE PageSize(HWND window, SIZE extent)
{
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const RECT client = ClientRect(window);
    const DWORD style = GetStyle(window);
    const int width = client.right + (style & WS_VSCROLL ? barWidth : 0);
    const int height = client.bottom + (style & WS_HSCROLL ? barHeight : 0);

    const bool horizontal = extent.cx > width - (extent.cy > height ? barWidth : 0);
    const bool vertical = extent.cy > height - (horizontal ? barHeight : 0);
    return {std::max(0, width - (vertical ? barWidth : 0)), std::max(0, height - (horizontal ? barHeight : 0))};
}

void SetBar(HWND window, int bar, int extent, int page)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (extent > page) {
        info.nMax = extent - 1;
        info.nPage = page;
    }
    SetScrollInfo(window, bar, &info, TRUE);
}

// By hand, because ScrollWindowEx cannot be relied on to move the children of a hidden window.
void MoveChildren(HWND window, int dx, int dy)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT rect = RectInParent(child);
        SetWindowPos(child, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

int TrackPosition(HWND window, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, bar, &info);
    return info.nTrackPos;
}

} // namespace

void Scroller::SetExtent(SIZE extent)
{
    m_extent = extent;
    if (m_window.Exists()) {
        UpdateBars();
        InvalidateRect(m_window.Handle(), nullptr, TRUE);
    }
}

void Scroller::ScrollTo(POINT offset)
{
    const HWND window = m_window.Handle();
    const RECT client = ClientRect(window);
    offset.x = std::clamp(offset.x, 0L, std::max(0L, m_extent.cx - client.right));
    offset.y = std::clamp(offset.y, 0L, std::max(0L, m_extent.cy - client.bottom));
    const int dx = m_offset.x - offset.x;
    const int dy = m_offset.y - offset.y;
    if (dx == 0 && dy == 0)
        return;
    m_offset = offset;
    SetScrollPos(window, SB_HORZ, offset.x, TRUE);
    SetScrollPos(window, SB_VERT, offset.y, TRUE);
    MoveChildren(window, dx, dy);
    RepaintAll(window);
}

Result Scroller::HandleMessage(const Message& message)
{
    switch (message.id) {
    case WM_SIZE:
        UpdateBars();
        return kUnhandled;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (message.lParam != 0) {
            return kUnhandled; // a child control's, not the window's own bar
        }
        Scroll(message.id == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(message.wParam));
        return 0;
    case WM_MOUSEWHEEL:
        return OnWheel(message);
    case WM_KEYDOWN:
        return OnKey(message.wParam);
    default:
        return kUnhandled;
    }
}

void Scroller::UpdateBars()
{
    // Showing or hiding a bar sends another WM_SIZE.
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    const SIZE page = PageSize(m_window.Handle(), m_extent);
    SetBar(m_window.Handle(), SB_HORZ, m_extent.cx, page.cx);
    SetBar(m_window.Handle(), SB_VERT, m_extent.cy, page.cy);
    m_updatingBars = false;
    ScrollTo(m_offset);
}

void Scroller::Scroll(int bar, int request)
{
    const bool horizontal = bar == SB_HORZ;
    const RECT client = ClientRect(m_window.Handle());
    const int page = horizontal ? client.right : client.bottom;
    POINT offset = m_offset;
    LONG& position = horizontal ? offset.x : offset.y;
    switch (request) {
    case SB_LINEUP:
        position -= kLinePixels;
        break;
    case SB_LINEDOWN:
        position += kLinePixels;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = horizontal ? m_extent.cx : m_extent.cy;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = TrackPosition(m_window.Handle(), bar);
        break;
    }
    ScrollTo(offset);
}

Result Scroller::OnWheel(const Message& message)
{
    const DWORD style = GetStyle(m_window.Handle());
    if ((style & (WS_VSCROLL | WS_HSCROLL)) == 0)
        return kUnhandled;
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);

    // A fine-grained wheel reports fractions of a notch.
    m_wheelDelta += GET_WHEEL_DELTA_WPARAM(message.wParam);
    const int notches = m_wheelDelta / WHEEL_DELTA;
    m_wheelDelta %= WHEEL_DELTA;

    const bool vertical = (style & WS_VSCROLL) != 0;
    const RECT client = ClientRect(m_window.Handle());
    const int page = vertical ? client.bottom : client.right;
    POINT offset = m_offset;
    (vertical ? offset.y : offset.x) -= notches * (lines == WHEEL_PAGESCROLL ? page : kLinePixels * int(lines));
    ScrollTo(offset);
    return 0;
}

Result Scroller::OnKey(WPARAM key)
{
    const auto* entry = std::ranges::find(kScrollKeys, key, &ScrollKey::key);
    if (entry == std::end(kScrollKeys))
        return kUnhandled;
    Scroll(entry->bar, entry->request);
    return 0;
}

} // namespace win
