#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace win {

struct CreateParams
{
    const wchar_t* className = nullptr;
    HWND parent = nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    RECT rect = {};
    const wchar_t* text = L"";
    UINT id = 0;
};

// Creates a window whose messages nobody needs to see; null on failure.
HWND CreatePlainWindow(const CreateParams& params);

// Owns a window, which may also end earlier together with its parent.
struct WindowDestroyer
{
    void operator()(HWND window) const;
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// Registers a window class of this module, once; it is unregistered when the module unloads. A class meant for
// win::Window needs no procedure of its own.
bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure = DefWindowProcW, UINT style = CS_DBLCLKS,
                         int backgroundColor = COLOR_BTNFACE);

// Makes the classes of the common controls with these ICC_ flags available.
void UseCommonControls(DWORD classes);

// SendMessageW for arguments of any integer or pointer type.
template <class W = WPARAM, class L = LPARAM>
LRESULT Send(HWND window, UINT id, W wParam = 0, L lParam = 0)
{
    const auto toInteger = [](auto value) {
        if constexpr (std::is_pointer_v<decltype(value)> || std::is_null_pointer_v<decltype(value)>) {
            return reinterpret_cast<LPARAM>(value);
        } else {
            return static_cast<LPARAM>(value);
        }
    };
    return SendMessageW(window, id, static_cast<WPARAM>(toInteger(wParam)), toInteger(lParam));
}

std::wstring GetText(HWND window);
bool SetText(HWND window, const std::wstring& text);

DWORD GetStyle(HWND window);
void ModifyStyle(HWND window, DWORD remove, DWORD add);
void ModifyExStyle(HWND window, DWORD remove, DWORD add);

HFONT DefaultGuiFont();
void SetFont(HWND window, HFONT font = DefaultGuiFont());

void Show(HWND window, bool visible);

// Has the window repainted with its frame and all its descendants. Nothing happens for null.
void RepaintAll(HWND window);

// Where the mouse was, on the screen, when the message being handled was posted.
POINT MessagePosition();

// True for the window itself and for its descendants.
bool IsWithin(HWND window, HWND candidate);

// As of the message being handled.
bool IsKeyDown(int key);

// Tab can stop at the window, as far as its own styles tell.
bool IsTabStop(HWND window);

// Where Tab starts and ends among a window's descendants; both are null when it stops at none.
struct TabStops
{
    HWND first = nullptr;
    HWND last = nullptr;
};
TabStops FindTabStops(HWND window);

constexpr int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

constexpr RECT MakeRect(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}

// Each of these is empty for a window that does not exist.
RECT ClientRect(HWND window);
RECT ScreenRect(HWND window);
RECT RectInParent(HWND window);

// Both take the parent's client coordinates and repaint.
void Move(HWND window, const RECT& rect);
void MoveTo(HWND window, int x, int y);

} // namespace win
