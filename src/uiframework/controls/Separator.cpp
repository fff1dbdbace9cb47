#include "uiframework/controls/Separator.h"

#include "platform/window/Gdi.h"

namespace {

constexpr int kInset = 2;

void FillLine(HDC dc, const RECT& client, int y, int systemColor)
{
    const RECT line{client.left + kInset, y, client.right - kInset, y + 1};
    FillRect(dc, &line, GetSysColorBrush(systemColor));
}

} // namespace

bool CSeparator::Create(HWND parent, const RECT& rect)
{
    return Window::Create({.className = WC_STATICW, .parent = parent, .style = WS_CHILD | WS_VISIBLE, .rect = rect});
}

win::Result CSeparator::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_PAINT:
        Paint(win::PaintDC(Handle()));
        return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(message.wParam));
        return 0;
    default:
        return win::kUnhandled;
    }
}

void CSeparator::Paint(HDC dc) const
{
    const RECT client = win::ClientRect(Handle());
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const int y = client.top + (win::Height(client) - 1) / 2;
    FillLine(dc, client, y, COLOR_BTNSHADOW);
    FillLine(dc, client, y + 1, COLOR_BTNHIGHLIGHT);
}
