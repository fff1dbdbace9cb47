/*
 * Hosts a DTM's ActiveX control in a top-level window and closes it with or without the control's
 * consent. Open builds the window, a host window in it and the control, and keeps the control only
 * after its Init has agreed. Close asks the control first and then goes through Abandon, which
 * takes the window down. HandleMessage fits the host to the client area and brings the focus back
 * into the control.
 */
#include "tools/frame/ControlWindow.h"

#include "platform/ole/ControlHost.h"
#include "platform/ole/Himetric.h"
#include "tools/frame/Ask.h"
#include "tools/frame/Pump.h"
#include "tools/frame/User.h"

#include <oleidl.h>

namespace frame {
namespace {

constexpr wchar_t kWindowClass[] = L"Plintavo.ControlWindow";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

SIZE NaturalSize(const com::Ptr<IOleObject>& control)
{
    SIZEL extent{};
    com::Check(control->GetExtent(DVASPECT_CONTENT, &extent));
    return ole::ToPixels(extent);
}

} // namespace

ControlWindow::ControlWindow(int functionId, std::wstring invokeId, std::wstring progId)
    : m_functionId(functionId), m_invokeId(std::move(invokeId)), m_progId(std::move(progId))
{}

ControlWindow::~ControlWindow()
{
    // Ask can throw, and an exception must not leave a destructor. Abandon follows because the
    // control may refuse to close.
    com::Guard([&] { Close(); });
    Abandon();
}

bool ControlWindow::Open(const std::wstring& title, const std::wstring& functionCall, IDtm* dtm)
{
    // Comes first, so that a control that cannot be created leaves no window behind.
    const auto control = com::CreateInstance<IDtmActiveXControl>(m_progId.c_str());
    win::RegisterWindowClass(kWindowClass);
    if (!Create({.className = kWindowClass, .style = kStyle, .exStyle = WS_EX_CONTROLPARENT, .text = title.c_str()}))
        com::Raise(E_HANDLE);
    m_host = ole::CreateHostWindow({.parent = Handle(), .exStyle = WS_EX_CONTROLPARENT});
    Resize(NaturalSize(control.As<IOleObject>()));
    ole::AttachControl(m_host, control.Get());
    ShowWindow(Handle(), SW_SHOW);

    if (!Ask(control, &IDtmActiveXControl::Init, com::Bstr(m_invokeId), com::Bstr(functionCall), dtm)) {
        Abandon();
        return false;
    }
    // Set only now, so that Close does not ask a control for PrepareToRelease whose Init did not
    // succeed.
    m_control = control;
    return true;
}

HWND ControlWindow::Item(int id) const
{
    return WindowWithId(Handle(), id);
}

HWND ControlWindow::Button(const std::wstring& text) const
{
    return WindowWithText(Handle(), text);
}

bool ControlWindow::Closes() const
{
    return PumpUntil([this] { return !IsOpen(); });
}

bool ControlWindow::Close()
{
    // The local copy holds its own reference during the call, even if m_control is reset
    // meanwhile.
    if (const auto control = m_control; control && !Ask(control, &IDtmActiveXControl::PrepareToRelease))
        return false;
    Abandon();
    return true;
}

void ControlWindow::Abandon()
{
    // The window goes first, while m_control still holds its reference to the control.
    Destroy();
    m_control.Reset();
}

void ControlWindow::Resize(SIZE size)
{
    RECT outer = win::MakeRect(0, 0, size.cx, size.cy);
    AdjustWindowRect(&outer, kStyle, FALSE);
    SetWindowPos(Handle(), nullptr, 0, 0, win::Width(outer), win::Height(outer), SWP_NOMOVE | SWP_NOZORDER);
    // SetWindowPos brings no WM_SIZE when the outer size stays the same, so the host is placed
    // here as well.
    win::Move(m_host, win::ClientRect(Handle()));
}

win::Result ControlWindow::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SIZE:
        win::Move(m_host, win::ClientRect(Handle()));
        return 0;
    case WM_ACTIVATE:
    case WM_CANCELMODE:
        // A modal dialog disables its owner, which loses the focus by that, before it becomes active itself.
        if (IsChild(Handle(), GetFocus()))
            m_lastFocus = GetFocus();
        return win::kUnhandled;
    case WM_SETFOCUS:
        SetFocus(IsChild(Handle(), m_lastFocus) && IsUsable(m_lastFocus) ? m_lastFocus : m_host);
        return 0;
    // Returning 0 keeps the default handling away, which would destroy the window even after a
    // refusal.
    case WM_CLOSE:
        Close();
        return 0;
    default:
        return win::kUnhandled;
    }
}

} // namespace frame
