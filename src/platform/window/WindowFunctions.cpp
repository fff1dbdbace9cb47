#include "platform/window/WindowFunctions.h"

#include "platform/ModulePath.h"

#include <commctrl.h>

#include <mutex>
#include <set>

namespace win {

namespace {

// Windows keeps a library's classes after the library is gone, with procedures that point nowhere.
class ClassRegistry
{
public:
    ~ClassRegistry()
    {
        for (const std::wstring& name : m_names)
            UnregisterClassW(name.c_str(), ThisModule());
    }

    bool Register(const WNDCLASSEXW& description)
    {
        const std::lock_guard lock(m_mutex);
        if (m_names.contains(description.lpszClassName))
            return true;
        if (RegisterClassExW(&description) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
        m_names.insert(description.lpszClassName);
        return true;
    }

private:
    std::mutex m_mutex;
    std::set<std::wstring> m_names;
};

void ModifyBits(HWND window, int index, DWORD remove, DWORD add)
{
    const auto bits = static_cast<DWORD>(GetWindowLongW(window, index));
    SetWindowLongW(window, index, static_cast<LONG>((bits & ~remove) | add));
}

} // namespace

HWND CreatePlainWindow(const CreateParams& params)
{
    const RECT& rect = params.rect;
    return CreateWindowExW(params.exStyle, params.className, params.text, params.style, rect.left, rect.top,
                           Width(rect), Height(rect), params.parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(params.id)), ThisModule(), nullptr);
}

void WindowDestroyer::operator()(HWND window) const
{
    if (IsWindow(window))
        DestroyWindow(window);
}

bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style, int backgroundColor)
{
    static ClassRegistry registry;

    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = style;
    description.lpfnWndProc = procedure;
    description.hInstance = ThisModule();
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColor + 1));
    description.lpszClassName = name;
    return registry.Register(description);
}

void UseCommonControls(DWORD classes)
{
    const INITCOMMONCONTROLSEX request{sizeof request, classes};
    InitCommonControlsEx(&request);
}

std::wstring GetText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(length, L'\0');
    text.resize(length > 0 ? GetWindowTextW(window, text.data(), length + 1) : 0);
    return text;
}

bool SetText(HWND window, const std::wstring& text)
{
    return SetWindowTextW(window, text.c_str()) != FALSE;
}

DWORD GetStyle(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

void ModifyStyle(HWND window, DWORD remove, DWORD add)
{
    ModifyBits(window, GWL_STYLE, remove, add);
}

void ModifyExStyle(HWND window, DWORD remove, DWORD add)
{
    ModifyBits(window, GWL_EXSTYLE, remove, add);
}

HFONT DefaultGuiFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void SetFont(HWND window, HFONT font)
{
    Send(window, WM_SETFONT, font, TRUE);
}

void Show(HWND window, bool visible)
{
    ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
}

void RepaintAll(HWND window)
{
    // Null would mean the whole desktop.
    if (window != nullptr)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

POINT MessagePosition()
{
    const DWORD position = GetMessagePos();
    return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

bool IsWithin(HWND window, HWND candidate)
{
    return window != nullptr && (window == candidate || IsChild(window, candidate));
}

bool IsKeyDown(int key)
{
    return GetKeyState(key) < 0;
}

bool IsTabStop(HWND window)
{
    return (GetStyle(window) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
}

TabStops FindTabStops(HWND window)
{
    // When there is no tab stop, the dialog manager may still answer with some child or with the window itself.
    const HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    if (first == window || !IsTabStop(first))
        return {};
    const HWND last = GetNextDlgTabItem(window, first, TRUE);
    return {first, IsTabStop(last) ? last : first};
}

RECT ClientRect(HWND window)
{
    RECT rect{};
    return GetClientRect(window, &rect) ? rect : RECT{};
}

RECT ScreenRect(HWND window)
{
    RECT rect{};
    return GetWindowRect(window, &rect) ? rect : RECT{};
}

RECT RectInParent(HWND window)
{
    RECT rect = ScreenRect(window);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Move(HWND window, const RECT& rect)
{
    MoveWindow(window, rect.left, rect.top, Width(rect), Height(rect), TRUE);
}

void MoveTo(HWND window, int x, int y)
{
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace win
