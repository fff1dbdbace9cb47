#include "uiframework/controls/FdtWindowControl.h"

void CFdtWindowControl::CreateOwnWindow(const wchar_t* className, DWORD style, DWORD exStyle)
{
    if (!IsAttached())
        CreateChild(m_window, {.className = className, .style = style, .exStyle = exStyle, .rect = ControlRect(0, 0)});
}

void CFdtWindowControl::AttachWindow(HWND window)
{
    SetAttached();
    m_window.Subclass(window);
}

void CFdtWindowControl::Destroy()
{
    if (!IsAttached())
        m_window.Destroy();
}
