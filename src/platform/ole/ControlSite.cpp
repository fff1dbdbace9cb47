#include "platform/ole/ControlSite.h"

#include "platform/com/Variant.h"
#include "platform/window/WindowFunctions.h"

#include <olectl.h>

namespace ole {

void ControlSite::ActivateControl()
{
    // The control may close itself in any of these calls, and the site forgets it then.
    const auto control = m_control;
    DWORD status = 0;
    control->GetMiscStatus(DVASPECT_CONTENT, &status);
    const bool siteFirst = status & OLEMISC_SETCLIENTSITEFIRST;

    if (siteFirst)
        com::Check(control->SetClientSite(this));
    if (const auto persistence = control.As<IPersistStreamInit>())
        com::Check(persistence->InitNew());
    if (!siteFirst)
        com::Check(control->SetClientSite(this));

    const RECT area = win::ClientRect(m_host);
    com::Check(control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_host, &area));

    // The dialog manager finds its way into the control, and out again, only when every window between says so.
    if (GetWindowLongW(ControlWindow(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
        win::ModifyExStyle(m_host, 0, WS_EX_CONTROLPARENT);
}

void ControlSite::CloseControl() noexcept
{
    if (const auto control = std::exchange(m_control, nullptr)) {
        control->Close(OLECLOSE_NOSAVE);
        control->SetClientSite(nullptr);
    }
}

void ControlSite::FitControl()
{
    const RECT area = win::ClientRect(m_host);
    // The control's extent stays its own: the owner of the host window asks for it to choose the window's size.
    if (const auto inPlace = m_control.As<IOleInPlaceObject>())
        inPlace->SetObjectRects(&area, &area);
}

void ControlSite::FocusControl()
{
    if (const HWND window = ControlWindow())
        SetFocus(window);
}

HWND ControlSite::ControlWindow() const
{
    const auto inPlace = m_control.As<IOleInPlaceObject>();
    HWND window = nullptr;
    return inPlace && SUCCEEDED(inPlace->GetWindow(&window)) ? window : nullptr;
}

HRESULT ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                      RECT* clip, OLEINPLACEFRAMEINFO* frameInfo)
{
    if (!frame || !document || !position || !clip || !frameInfo)
        return E_POINTER;
    *document = nullptr;
    *position = *clip = win::ClientRect(m_host);
    frameInfo->fMDIApp = FALSE;
    frameInfo->hwndFrame = GetAncestor(m_host, GA_ROOT);
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return com::Ptr<IOleInPlaceFrame>(this).CopyTo(frame);
}

HRESULT ControlSite::Invoke(DISPID property, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* value, EXCEPINFO*, UINT*)
{
    if (property != DISPID_AMBIENT_USERMODE || !(flags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    return com::Return(value, com::Variant(true).Detach());
}

} // namespace ole
