#pragma once

#include <windows.h>

#include <optional>

namespace win {

// What a handler answers: the result of the message, or kUnhandled to let the next handler have it.
using Result = std::optional<LRESULT>;
inline constexpr std::nullopt_t kUnhandled = std::nullopt;

// The id under which a child gets one of its own notifications back (OCM__BASE of the OLE controls).
constexpr UINT Reflected(UINT id)
{
    return WM_USER + 0x1C00 + id;
}

inline constexpr UINT kReflectedCommand = Reflected(WM_COMMAND);
inline constexpr UINT kReflectedNotify = Reflected(WM_NOTIFY);

struct Message
{
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    // The structure that lParam points to.
    template <class T>
    T& Data() const
    {
        return *reinterpret_cast<T*>(lParam);
    }

    // The parts of WM_COMMAND, reflected or not.
    int CommandId() const { return LOWORD(wParam); }
    UINT CommandCode() const { return HIWORD(wParam); }
    HWND CommandWindow() const { return reinterpret_cast<HWND>(lParam); }

    // The new client size of WM_SIZE.
    SIZE Size() const { return {LOWORD(lParam), HIWORD(lParam)}; }

    // The position of a mouse message.
    POINT Point() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

    bool IsCommand(int controlId, UINT code) const
    {
        return id == WM_COMMAND && CommandId() == controlId && CommandCode() == code;
    }
    bool IsNotify(UINT code) const { return id == WM_NOTIFY && Data<NMHDR>().code == code; }
    bool IsNotify(int controlId, UINT code) const
    {
        return IsNotify(code) && Data<NMHDR>().idFrom == static_cast<UINT_PTR>(controlId);
    }
    bool IsReflectedCommand(UINT code) const { return id == kReflectedCommand && CommandCode() == code; }
    bool IsReflectedNotify(UINT code) const { return id == kReflectedNotify && Data<NMHDR>().code == code; }
};

// True for the messages by which a control tells or asks its parent something.
bool IsChildNotification(UINT id);

// Sends a child's notification back to that child as Reflected(id). Other messages, and notifications that the
// child answers with 0, stay unhandled, so the parent's default processing still applies to them.
Result ReflectToChild(HWND parent, const Message& message);

// Return on a button sends its command to the dialog that serves the keyboard, even when the button belongs to a
// dialog nested in that one. This hands such a command to the button's own parent; all else stays unhandled.
Result PassToNestedDialog(HWND dialog, const Message& message);

} // namespace win
