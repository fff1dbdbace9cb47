/*
 * Sends child notifications on to the splitter's parent, drops double-clicks, and repaints the
 * right pane after the base class has handled a button release.
 */
#include "uiframework/FdtSplitterWindow.h"

win::Result CFdtSplitterWindow::HandleMessage(const win::Message& message)
{
    if (win::IsChildNotification(message.id))
        return SendMessageW(GetParent(Handle()), message.id, message.wParam, message.lParam);
    if (message.id == WM_LBUTTONDBLCLK)
        return 0;
    const win::Result result = Splitter::HandleMessage(message);
    if (message.id == WM_LBUTTONUP && GetPane(Pane::Right) != nullptr)
        win::RepaintAll(GetPane(Pane::Right));
    return result;
}
