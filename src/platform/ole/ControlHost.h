#pragma once

#include "platform/com/Ptr.h"
#include "platform/window/Dialog.h"

// The host window: it holds one ActiveX control, which fills it, and closes that control when it is destroyed.
// Its window text names the control to create, as a ProgID or as a CLSID in braces. When the text is empty or that
// control cannot be had, the window stays empty. Used on the window's thread only.
namespace ole {

inline constexpr wchar_t kHostWindowClass[] = L"AtlAxWinLic90";

// For this module only, until it unloads.
bool RegisterHostWindowClass();

// Creates a host window from these parameters, whatever class they name. Null on failure.
HWND CreateHostWindow(win::CreateParams params);

// Activates an existing control in a host window, in place of the one that it holds. Raises a failure.
void AttachControl(HWND host, IUnknown* control);

// Null for an empty host and for any other window.
com::Ptr<IUnknown> GetHostedControl(HWND host);

template <class Interface>
com::Ptr<Interface> QueryHostedControl(HWND host)
{
    return GetHostedControl(host).template As<Interface>();
}

// A dialog whose template may hold ActiveX controls, which exist by the time of WM_INITDIALOG:
//
//     CONTROL "{8856F961-340A-11D0-A96B-00C04FD705A2}", 230, "AtlAxWinLic90", WS_TABSTOP, 7, 5, 376, 218
class HostingDialog : public win::Dialog
{
public:
    explicit HostingDialog(UINT templateId) : Dialog(templateId) { RegisterHostWindowClass(); }
};

} // namespace ole
