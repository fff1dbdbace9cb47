#pragma once

#include "platform/ole/ControlClass.h"
#include "platform/ole/ControlHost.h"
#include "platform/window/Gdi.h"

namespace ole {

// An ActiveX control whose window is a child dialog. The window exists while the control is active in place; its
// natural extent is the size of the dialog template. Used on the container's thread only.
//
//     class CMeter : public ole::CompositeControl, public com::Dual<IMeter, kMeterLibrary>
//     {
//     public:
//         using Interfaces = com::InterfaceMap<IMeter, com::Via<IDispatch, IMeter>, ControlInterfaces>;
//     };
class CompositeControl : public com::ObjectRoot,
                         public HostingDialog,
                         public ControlClass,
                         public IViewObjectEx,
                         public IOleInPlaceObjectWindowless,
                         public IOleInPlaceActiveObject,
                         public IOleControl,
                         public IOleObject,
                         public IQuickActivate
{
public:
    using ControlInterfaces =
        com::InterfaceMap<IViewObjectEx, IViewObject2, IViewObject, IOleInPlaceObjectWindowless, IOleInPlaceObject,
                          com::Via<IOleWindow, IOleInPlaceObject>, IOleInPlaceActiveObject, IOleControl, IOleObject,
                          IPersistStreamInit, com::Via<IPersist, IPersistStreamInit>, ISupportErrorInfo,
                          ISpecifyPropertyPages, IQuickActivate, IPersistStorage, IDataObject, IProvideClassInfo,
                          IProvideClassInfo2>;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override { return m_clientSite.CopyTo(site); }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override { return com::ReturnNothing(out, E_NOTIMPL); }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** out) override { return com::ReturnNothing(out, E_NOTIMPL); }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override { return OleRegEnumVerbs(Clsid(), verbs); }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override { return GetClassID(clsid); }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* name) override { return OleRegGetUserType(Clsid(), form, name); }
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP Unadvise(DWORD connection) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** sinks) override;
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override { return com::Return(status, kControlMiscStatus); }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObjectWindowless. A control that always has a window gets its messages there.
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(const RECT* position, const RECT* clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }
    STDMETHODIMP OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }
    STDMETHODIMP GetDropTarget(IDropTarget** target) override { return com::ReturnNothing(target, E_NOTIMPL); }

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL active) override { return active ? S_OK : UIDeactivate(); }
    STDMETHODIMP ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID property) override;
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IQuickActivate
    STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    STDMETHODIMP SetContentExtent(SIZEL* extent) override { return SetExtent(DVASPECT_CONTENT, extent); }
    STDMETHODIMP GetContentExtent(SIZEL* extent) override { return GetExtent(DVASPECT_CONTENT, extent); }

    // IViewObjectEx. Without its window the control is an opaque, empty rectangle.
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds, const RECTL*,
                      BOOL(WINAPI*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) override;
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* extent) override;
    STDMETHODIMP GetRect(DWORD aspect, RECTL* rect) override;
    STDMETHODIMP GetViewStatus(DWORD* status) override;
    STDMETHODIMP QueryHitPoint(DWORD, const RECT* bounds, POINT point, LONG, DWORD* hit) override;
    STDMETHODIMP QueryHitRect(DWORD, const RECT* bounds, const RECT* rect, LONG, DWORD* hit) override;
    STDMETHODIMP GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, SIZEL* extent) override;

protected:
    explicit CompositeControl(const ControlDescription& description);

    // Sees each message before the standard handling of focus, mouse activation and background colour. The control
    // stays alive until it returns, even when the container lets go of it meanwhile.
    virtual win::Result OnMessage(const win::Message&) { return win::kUnhandled; }

    // Destroys a window that is still there, while the derived class is whole. An override must call this.
    void FinalRelease() override;

private:
    struct ViewAdvise
    {
        DWORD aspects = 0;
        DWORD flags = 0;
        com::Ptr<IAdviseSink> sink;
    };

    win::Result HandleMessage(const win::Message& message) final;
    win::Result HandleStandardMessage(const win::Message& message);

    void ActivateInPlace();
    void ActivateUI();
    void AnnounceActiveObject(IOleInPlaceSite& site, IOleInPlaceActiveObject* object);
    void TellSiteOfFocus(bool focused);
    void TakeBackgroundFromContainer();
    bool TabLeavesControl(const MSG& message) const;
    IOleAdviseHolder& AdviseHolder();

    const SIZE m_naturalExtent;
    SIZE m_extent;
    com::Ptr<IOleClientSite> m_clientSite;
    // Set while the control is active in place.
    com::Ptr<IOleInPlaceSite> m_inPlaceSite;
    bool m_uiActive = false;
    com::Ptr<IOleAdviseHolder> m_adviseHolder;
    ViewAdvise m_viewAdvise;
    // Null while the container gives no colour.
    win::UniqueBrush m_backgroundBrush;
    COLORREF m_backgroundColor = 0;
};

} // namespace ole
