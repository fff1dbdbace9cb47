/*
 * Stands between a host window and its control. ActivateControl hands this object to the control
 * as its site and asks it to become active in place; the control calls back here for its window,
 * area and ambient values, and GetWindowContext names this same object as the frame. Size and
 * focus changes go the other way, from host to control. Many notifications are accepted without
 * effect, and services that the host lacks are refused.
 */
#pragma once

#include "platform/com/Object.h"

#include <ocidl.h>

namespace ole {

// The container's side of the one control in a host window: its site, its frame and its ambient properties.
// The host has no menus, toolbars or status text to share. Used on the window's thread only.
class ControlSite : public com::ObjectRoot,
                    public IOleClientSite,
                    public IOleInPlaceSite,
                    public IOleInPlaceFrame,
                    public IOleControlSite,
                    public IDispatch
{
public:
    using Interfaces = com::InterfaceMap<IOleClientSite, IOleInPlaceSite, com::Via<IOleWindow, IOleInPlaceSite>,
                                         IOleInPlaceFrame, IOleInPlaceUIWindow, IOleControlSite, IDispatch>;

    // The site drives the control through IOleObject alone or interfaces queried from it. Nothing
    // is activated yet.
    ControlSite(HWND host, IUnknown* control) : m_host(host), m_control(com::Query<IOleObject>(control)) {}

    // Raises a failure.
    void ActivateControl();
    // Also ends the references between site and control.
    void CloseControl() noexcept;
    void FitControl();
    // Without a control window the focus stays where it is.
    void FocusControl();
    com::Ptr<IUnknown> Control() const { return m_control.As<IUnknown>(); }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override { return com::ReturnNothing(out, E_NOTIMPL); }
    STDMETHODIMP GetContainer(IOleContainer** out) override { return com::ReturnNothing(out, E_NOINTERFACE); }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* window) override { return com::Return(window, m_host); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* frameInfo) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    // The control's wish for another rectangle is acknowledged but not carried out: its area
    // remains the host's client area, as ActivateControl and FitControl pass it.
    STDMETHODIMP OnPosRectChange(const RECT*) override { return S_OK; }

    // IOleInPlaceFrame
    STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE says that the frame did not use the key, so the message is still the control's to
    // handle.
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtendedControl(IDispatch** out) override { return com::ReturnNothing(out, E_NOTIMPL); }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

    // IDispatch: the ambient properties, which are asked for by their standard ids.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return com::Return(count, 0); }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** out) override { return com::ReturnNothing(out, DISP_E_BADINDEX); }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    // A property read of the user-mode ambient gives true, so the control behaves as in a running
    // program, not a designer. Any other id, or a call without the property-get flag, gives
    // DISP_E_MEMBERNOTFOUND.
    STDMETHODIMP Invoke(DISPID property, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* value, EXCEPINFO*,
                        UINT*) override;

private:
    // Asks the control anew on each call, so no handle outlives a deactivation. Null when the
    // control has no in-place interface or its GetWindow fails.
    HWND ControlWindow() const;

    const HWND m_host;
    // CloseControl empties this before it calls the control, so a nested second close does
    // nothing. ActivateControl works on its own copy for the same reason.
    com::Ptr<IOleObject> m_control;
};

} // namespace ole
