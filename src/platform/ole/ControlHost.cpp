/*
 * Runs a window class whose windows each hold a control through a reference-counted site, kept as
 * a window property. The window text or AttachControl supplies the control; the window procedure
 * then passes size and focus on to the site and detaches it on destruction. Failures raised while
 * handling a message stop at the procedure, while AttachControl raises them to its caller.
 */
#include "platform/ole/ControlHost.h"

#include "platform/ole/ControlSite.h"
#include "platform/ScopeExit.h"

namespace ole {
namespace {

// The window owns one reference to its site. A property, unlike window data, cannot be mistaken in another window.
constexpr wchar_t kSiteProperty[] = L"Plintavo.ControlSite";

com::Ptr<ControlSite> SiteOf(HWND host)
{
    return static_cast<ControlSite*>(GetPropW(host, kSiteProperty));
}

void DetachControl(HWND host)
{
    // The property goes first, so messages that arrive while the control closes find no site.
    // Adopt takes over the property's reference, which keeps the site alive until the end.
    if (const auto site = com::Ptr<ControlSite>::Adopt(static_cast<ControlSite*>(RemovePropW(host, kSiteProperty))))
        site->CloseControl();
}

void CreateNamedControl(HWND host, const wchar_t* name)
{
    // A window name can be an ordinal instead of a pointer, so that is ruled out before the text
    // is read.
    if (!name || IS_INTRESOURCE(name) || !*name)
        return;
    CLSID clsid;
    com::Check(*name == L'{' ? CLSIDFromString(name, &clsid) : CLSIDFromProgID(name, &clsid));
    AttachControl(host, com::CreateInstance<IUnknown>(clsid).Get());
}

void HandleHostMessage(HWND host, const win::Message& message)
{
    switch (message.id) {
    case WM_CREATE:
        CreateNamedControl(host, message.Data<CREATESTRUCTW>().lpszName);
        break;
    case WM_SIZE:
        if (const auto site = SiteOf(host))
            site->FitControl();
        break;
    case WM_SETFOCUS:
        if (const auto site = SiteOf(host))
            site->FocusControl();
        break;
    case WM_DESTROY:
        DetachControl(host);
        break;
    }
}

LRESULT CALLBACK HostProcedure(HWND host, UINT id, WPARAM wParam, LPARAM lParam) noexcept
{
    // When the named control cannot be created, WM_CREATE still gets its default handling, so the
    // window survives, empty.
    com::Guard([&] { HandleHostMessage(host, {id, wParam, lParam}); });
    return DefWindowProcW(host, id, wParam, lParam);
}

} // namespace

bool RegisterHostWindowClass()
{
    return win::RegisterWindowClass(kHostWindowClass, HostProcedure);
}

HWND CreateHostWindow(win::CreateParams params)
{
    params.className = kHostWindowClass;
    return RegisterHostWindowClass() ? win::CreatePlainWindow(params) : nullptr;
}

void AttachControl(HWND host, IUnknown* control)
{
    DetachControl(host);
    const auto site = com::Make<ControlSite>(host, control);
    if (!SetPropW(host, kSiteProperty, site.Get()))
        com::Raise(E_HANDLE);
    // This is the reference that the property owns; DetachControl gives it back, also when
    // activation fails.
    site->GetUnknown()->AddRef();

    ScopeExit undo([host] { DetachControl(host); });
    site->ActivateControl();
    undo.Dismiss();
}

com::Ptr<IUnknown> GetHostedControl(HWND host)
{
    const auto site = SiteOf(host);
    return site ? site->Control() : nullptr;
}

} // namespace ole
