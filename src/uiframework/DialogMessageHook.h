#pragma once

#include <windows.h>

// The dialog keyboard handling that a frame's message loop does not give to the windows inside a control, and Tab
// from one of those windows to the next. All objects of a module share one hook on the user-interface thread.
class CDialogMessageHook
{
public:
    // Tab goes through the slots in this order.
    static constexpr unsigned kNavigationSlot = 0;
    static constexpr unsigned kViewSlot = 1;
    static constexpr unsigned kActionSlot = 2;
    static constexpr unsigned kSlotCount = 6;

    // Sent to the parent of the focus window after the hook acted on a key; wParam is the focus window.
    static constexpr UINT kFocusMovedMessage = 0xA710;

    CDialogMessageHook() = default;
    CDialogMessageHook(const CDialogMessageHook&) = delete;
    CDialogMessageHook& operator=(const CDialogMessageHook&) = delete;
    ~CDialogMessageHook();

    bool Register(unsigned slot, HWND window);
    void Unregister(unsigned slot);

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM removal, LPARAM message) noexcept;
};
