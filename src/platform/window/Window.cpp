#include "platform/window/Window.h"

#include <commctrl.h>

namespace win {

namespace {

void ReportLostException() noexcept
{
    OutputDebugStringW(L"An exception left a window message handler.\n");
}

} // namespace

Window::~Window()
{
    const UniqueWindow owned(m_owned ? m_handle : nullptr);
    Unsubclass();
}

bool Window::Create(const CreateParams& params)
{
    if (Exists())
        return false;
    UniqueWindow window(CreatePlainWindow(params));
    if (!Adopt(window.get()))
        return false;
    window.release();
    return true;
}

void Window::Destroy()
{
    if (Exists())
        DestroyWindow(m_handle);
}

bool Window::Subclass(HWND window)
{
    const auto self = reinterpret_cast<DWORD_PTR>(this);
    if (Exists() || !IsWindow(window) || !SetWindowSubclass(window, Procedure, self, self))
        return false;
    m_handle = window;
    return true;
}

void Window::Unsubclass()
{
    if (Exists())
        RemoveWindowSubclass(m_handle, Procedure, reinterpret_cast<UINT_PTR>(this));
    m_handle = nullptr;
    m_owned = false;
}

bool Window::Adopt(HWND window)
{
    if (!Subclass(window))
        return false;
    m_owned = true;
    return true;
}

Result Window::HandleMessage(const Message&)
{
    return kUnhandled;
}

LRESULT Window::DefaultProcessing(const Message& message)
{
    return Exists() ? DefSubclassProc(m_handle, message.id, message.wParam, message.lParam) : 0;
}

Result Window::Dispatch(const Message& message)
{
    struct Leave
    {
        Window* window;
        std::weak_ptr<const void> lifetime;

        ~Leave()
        {
            if (!lifetime.expired())
                window->LeaveHandler();
        }
    };

    ++m_handlerDepth;
    const Leave leave{this, Lifetime()};
    if (message.id == WM_NCDESTROY) {
        m_finalMessageDue = true;
        const HWND window = m_handle;
        Unsubclass();
        return DefSubclassProc(window, message.id, message.wParam, message.lParam);
    }
    return HandleMessage(message);
}

void Window::LeaveHandler() noexcept
{
    if (--m_handlerDepth > 0 || !m_finalMessageDue)
        return;
    m_finalMessageDue = false;
    try {
        OnFinalMessage();
    } catch (...) {
        ReportLostException();
    }
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR self) noexcept
{
    try {
        if (const Result result = reinterpret_cast<Window*>(self)->Dispatch({id, wParam, lParam}))
            return *result;
    } catch (...) {
        ReportLostException();
    }
    // The object may be gone by now, and so may the window.
    return IsWindow(window) ? DefSubclassProc(window, id, wParam, lParam) : 0;
}

Result ContainedWindow::HandleMessage(const Message& message)
{
    // The handler may delete this object, and with it m_handler, while it runs.
    const Handler handler = m_handler;
    return handler(message);
}

} // namespace win
