#include "platform/window/Splitter.h"

#include "platform/window/Gdi.h"

#include <algorithm>
#include <utility>

namespace win {

namespace {

constexpr wchar_t kClassName[] = L"PlintavoSplitter";

UniqueBrush HalftoneBrush()
{
    constexpr WORD kRows[] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    const UniqueBitmap pattern(CreateBitmap(8, 8, 1, 1, kRows));
    return UniqueBrush(CreatePatternBrush(pattern.get()));
}

} // namespace

bool Splitter::Create(HWND parent, DWORD style, DWORD exStyle)
{
    return RegisterWindowClass(kClassName) &&
           Window::Create({.className = kClassName, .parent = parent, .style = style, .exStyle = exStyle});
}

int Splitter::BarWidth()
{
    return GetSystemMetrics(SM_CXSIZEFRAME) + 2 * GetSystemMetrics(SM_CXEDGE);
}

int Splitter::MovableWidth() const
{
    return std::max(0, Width(ClientRect(Handle())) - BarWidth());
}

int Splitter::Position() const
{
    return MulDiv(m_share, MovableWidth(), kWholeWidth);
}

void Splitter::SetPosition(int position)
{
    m_waitingPosition = position;
    UpdateLayout();
}

void Splitter::SetSinglePane(std::optional<Pane> pane)
{
    m_singlePane = pane;
    UpdateLayout();
}

void Splitter::UpdateLayout()
{
    if (!Exists())
        return;
    const int width = MovableWidth();
    if (m_waitingPosition && width > 0) {
        const int position = *std::exchange(m_waitingPosition, std::nullopt);
        m_share = position == kMiddle ? kWholeWidth / 2 : MulDiv(std::clamp(position, 0, width), kWholeWidth, width);
    }
    for (const Pane pane : {Pane::Left, Pane::Right}) {
        if (IsWindow(GetPane(pane)) && m_singlePane.value_or(pane) == pane)
            Move(GetPane(pane), PaneRect(pane));
    }
    InvalidateRect(Handle(), nullptr, TRUE);
}

RECT Splitter::BarRect(int position) const
{
    return MakeRect(position, 0, BarWidth(), Height(ClientRect(Handle())));
}

RECT Splitter::PaneRect(Pane pane) const
{
    RECT rect = ClientRect(Handle());
    if (m_singlePane)
        return rect;
    if (pane == Pane::Left) {
        rect.right = Position();
    } else {
        rect.left = std::min(BarRect(Position()).right, rect.right);
    }
    return rect;
}

bool Splitter::IsOverBar(POINT point) const
{
    const RECT bar = BarRect(Position());
    return !m_singlePane && PtInRect(&bar, point);
}

Result Splitter::HandleMessage(const Message& message)
{
    switch (message.id) {
    case WM_SIZE:
        UpdateLayout();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
        if (const HWND pane = GetPane(m_singlePane.value_or(m_defaultPane)); IsWindow(pane))
            SetFocus(pane);
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(message);
    case WM_LBUTTONDOWN:
        BeginDrag(message.Point());
        return 0;
    case WM_MOUSEMOVE:
        ContinueDrag(message.Point());
        return 0;
    case WM_LBUTTONUP:
        EndDrag(true);
        return 0;
    case WM_CAPTURECHANGED:
        EndDrag(false);
        return 0;
    default:
        return kUnhandled;
    }
}

void Splitter::Paint()
{
    const PaintDC dc(Handle());
    if (!m_singlePane) {
        RECT bar = BarRect(Position());
        DrawEdge(dc, &bar, EDGE_RAISED, BF_LEFT | BF_RIGHT | BF_MIDDLE);
    }
}

Result Splitter::OnSetCursor(const Message& message)
{
    POINT point = MessagePosition();
    ScreenToClient(Handle(), &point);
    if (reinterpret_cast<HWND>(message.wParam) != Handle() || !IsOverBar(point))
        return kUnhandled;
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    return TRUE;
}

void Splitter::BeginDrag(POINT point)
{
    if (m_drag || !IsOverBar(point))
        return;
    SetCapture(Handle());
    m_drag = Drag{point.x - Position(), Position()};
    InvertGhostBar();
}

void Splitter::ContinueDrag(POINT point)
{
    if (!m_drag)
        return;
    InvertGhostBar();
    m_drag->position = std::clamp<int>(point.x - m_drag->grip, 0, MovableWidth());
    InvertGhostBar();
    if (m_fullDrag)
        SetPosition(m_drag->position);
}

void Splitter::EndDrag(bool accept)
{
    if (!m_drag)
        return;
    InvertGhostBar();
    const int position = std::exchange(m_drag, std::nullopt)->position;
    if (accept) {
        ReleaseCapture();
        SetPosition(position);
    }
}

void Splitter::InvertGhostBar()
{
    if (m_fullDrag)
        return;
    // Without DCX_CLIPCHILDREN, so that the bar shows over the panes.
    const ClientDC dc(Handle(), DCX_CACHE);
    const UniqueBrush brush = HalftoneBrush();
    const Selection selection(dc, brush.get());
    const RECT bar = BarRect(m_drag->position);
    PatBlt(dc, bar.left, bar.top, Width(bar), Height(bar), PATINVERT);
}

} // namespace win
