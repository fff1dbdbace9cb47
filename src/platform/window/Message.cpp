#include "platform/window/Message.h"

namespace win {

namespace {

bool IsColorRequest(UINT id)
{
    return id >= WM_CTLCOLORMSGBOX && id <= WM_CTLCOLORSTATIC;
}

HWND Sender(HWND parent, const Message& message)
{
    switch (message.id) {
    case WM_NOTIFY:
        return message.Data<NMHDR>().hwndFrom;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        // wParam is the control's id; 0 stands for a menu.
        return message.wParam != 0 ? GetDlgItem(parent, static_cast<int>(message.wParam)) : nullptr;
    case WM_PARENTNOTIFY:
        return nullptr;
    default:
        return reinterpret_cast<HWND>(message.lParam);
    }
}

} // namespace

bool IsChildNotification(UINT id)
{
    switch (id) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return true;
    default:
        return IsColorRequest(id);
    }
}

Result ReflectToChild(HWND parent, const Message& message)
{
    if (!IsChildNotification(message.id))
        return kUnhandled;
    const HWND child = Sender(parent, message);
    if (child == nullptr || !IsChild(parent, child))
        return kUnhandled;
    const LRESULT result = SendMessageW(child, Reflected(message.id), message.wParam, message.lParam);
    return result != 0 ? Result(result) : kUnhandled;
}

Result PassToNestedDialog(HWND dialog, const Message& message)
{
    const HWND parent = message.id == WM_COMMAND ? GetParent(message.CommandWindow()) : nullptr;
    if (!IsChild(dialog, parent))
        return kUnhandled;
    return SendMessageW(parent, message.id, message.wParam, message.lParam);
}

} // namespace win
