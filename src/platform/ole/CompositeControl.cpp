#include "platform/ole/CompositeControl.h"

#include "platform/com/Variant.h"
#include "platform/ole/Himetric.h"
#include "platform/ScopeExit.h"

#include <olectl.h>

namespace ole {
namespace {

// Where an in-place site wants its object, and the windows around it.
struct WindowContext
{
    explicit WindowContext(IOleInPlaceSite& site)
    {
        OLEINPLACEFRAMEINFO frameInfo{};
        frameInfo.cb = sizeof frameInfo;
        com::Check(site.GetWindowContext(frame.Put(), document.Put(), &position, &clip, &frameInfo));
    }

    com::Ptr<IOleInPlaceFrame> frame;
    com::Ptr<IOleInPlaceUIWindow> document;
    RECT position{};
    RECT clip{};
};

DWORD KeyModifiers()
{
    enum : DWORD
    {
        kShift = 1,
        kControl = 2,
        kAlt = 4
    };
    return win::IsKeyDown(VK_SHIFT) * kShift | win::IsKeyDown(VK_CONTROL) * kControl | win::IsKeyDown(VK_MENU) * kAlt;
}

} // namespace

CompositeControl::CompositeControl(const ControlDescription& description)
    : HostingDialog(description.dialogTemplate), ControlClass(description),
      m_naturalExtent(ToHimetric(win::DialogTemplateSize(description.dialogTemplate))), m_extent(m_naturalExtent)
{}

void CompositeControl::FinalRelease()
{
    Destroy();
}

HRESULT CompositeControl::SetClientSite(IOleClientSite* site)
{
    m_clientSite = site;
    return S_OK;
}

HRESULT CompositeControl::QuickActivate(QACONTAINER* container, QACONTROL* control)
{
    if (!container || !control)
        return E_POINTER;
    SetClientSite(container->pClientSite);
    SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
    control->dwMiscStatus = kControlMiscStatus;
    control->dwEventCookie = 0;
    control->dwPropNotifyCookie = 0;
    control->dwPointerActivationPolicy = 0;
    return GetViewStatus(&control->dwViewStatus);
}

HRESULT CompositeControl::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*)
{
    const com::Ptr<CompositeControl> alive(this);
    return com::Guard([&] {
        switch (verb) {
        case OLEIVERB_INPLACEACTIVATE:
            ActivateInPlace();
            return S_OK;
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE:
            ActivateInPlace();
            ActivateUI();
            if (!win::IsWithin(Handle(), GetFocus()))
                SetFocus(Handle());
            return S_OK;
        case OLEIVERB_HIDE:
            UIDeactivate();
            win::Show(Handle(), false);
            return S_OK;
        case OLEIVERB_DISCARDUNDOSTATE:
            return S_OK;
        default:
            return E_NOTIMPL;
        }
    });
}

void CompositeControl::ActivateInPlace()
{
    if (m_inPlaceSite && Exists()) {
        win::Show(Handle(), true);
        return;
    }
    // The window may have gone with its parent while the control was active.
    InPlaceDeactivate();

    const auto site = m_clientSite.As<IOleInPlaceSite>();
    if (!site || site->CanInPlaceActivate() != S_OK)
        com::Raise(E_FAIL);
    com::Check(site->OnInPlaceActivate());
    m_inPlaceSite = site;
    ScopeExit undo([this] { InPlaceDeactivate(); });

    HWND parent = nullptr;
    com::Check(site->GetWindow(&parent));
    TakeBackgroundFromContainer();
    if (!Create(parent))
        com::Raise(E_FAIL);
    const WindowContext context(*site);
    SetObjectRects(&context.position, &context.clip);
    win::Show(Handle(), true);
    m_clientSite->ShowObject();
    undo.Dismiss();
}

void CompositeControl::ActivateUI()
{
    const auto site = m_inPlaceSite;
    if (!site || std::exchange(m_uiActive, true))
        return;
    site->OnUIActivate();
    AnnounceActiveObject(*site, this);
}

void CompositeControl::AnnounceActiveObject(IOleInPlaceSite& site, IOleInPlaceActiveObject* object)
{
    const WindowContext context(site);
    for (IOleInPlaceUIWindow* window :
         {static_cast<IOleInPlaceUIWindow*>(context.frame.Get()), context.document.Get()}) {
        if (!window)
            continue;
        window->SetActiveObject(object, nullptr);
        // A container that has taken its toolbars away for the active object puts them back on this answer.
        if (object)
            window->SetBorderSpace(nullptr);
    }
}

HRESULT CompositeControl::UIDeactivate()
{
    const com::Ptr<CompositeControl> alive(this);
    const auto site = m_inPlaceSite;
    if (!site || !std::exchange(m_uiActive, false))
        return S_OK;
    // A container that is going away may no longer tell its windows. The site must hear of the change all the same.
    com::Guard([&] { AnnounceActiveObject(*site, nullptr); });
    site->OnUIDeactivate(FALSE);
    return S_OK;
}

HRESULT CompositeControl::InPlaceDeactivate()
{
    const com::Ptr<CompositeControl> alive(this);
    UIDeactivate();
    if (const auto site = std::exchange(m_inPlaceSite, nullptr)) {
        Destroy();
        site->OnInPlaceDeactivate();
    }
    return S_OK;
}

HRESULT CompositeControl::Close(DWORD)
{
    const com::Ptr<CompositeControl> alive(this);
    InPlaceDeactivate();
    if (m_adviseHolder)
        m_adviseHolder->SendOnClose();
    m_viewAdvise = {};
    return S_OK;
}

HRESULT CompositeControl::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = Handle();
    return Exists() ? S_OK : E_FAIL;
}

HRESULT CompositeControl::SetObjectRects(const RECT* position, const RECT* clip)
{
    if (!position || !clip)
        return E_POINTER;
    if (!Exists())
        return S_OK;

    RECT visible{};
    const bool clipped = IntersectRect(&visible, position, clip) && !EqualRect(&visible, position);
    OffsetRect(&visible, -position->left, -position->top);
    // The window takes the region over.
    SetWindowRgn(Handle(), clipped ? CreateRectRgnIndirect(&visible) : nullptr, TRUE);
    win::Move(Handle(), *position);
    return S_OK;
}

HRESULT CompositeControl::SetExtent(DWORD aspect, SIZEL* extent)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!extent)
        return E_POINTER;
    m_extent = *extent;
    return S_OK;
}

HRESULT CompositeControl::GetExtent(DWORD aspect, SIZEL* extent)
{
    return aspect == DVASPECT_CONTENT ? com::Return(extent, m_extent) : E_FAIL;
}

IOleAdviseHolder& CompositeControl::AdviseHolder()
{
    if (!m_adviseHolder)
        com::Check(CreateOleAdviseHolder(m_adviseHolder.Put()));
    return *m_adviseHolder;
}

HRESULT CompositeControl::Advise(IAdviseSink* sink, DWORD* connection)
{
    return com::Guard([&] { return AdviseHolder().Advise(sink, connection); });
}

HRESULT CompositeControl::Unadvise(DWORD connection)
{
    return com::Guard([&] { return AdviseHolder().Unadvise(connection); });
}

HRESULT CompositeControl::EnumAdvise(IEnumSTATDATA** sinks)
{
    return com::Guard([&] { return AdviseHolder().EnumAdvise(sinks); });
}

HRESULT CompositeControl::TranslateAccelerator(MSG* message)
{
    if (!message)
        return E_POINTER;
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST || !win::IsWithin(Handle(), message->hwnd))
        return S_FALSE;

    const com::Ptr<CompositeControl> alive(this);
    return com::Guard([&] {
        const auto site = m_clientSite.As<IOleControlSite>();
        if (site && TabLeavesControl(*message) && site->TranslateAccelerator(message, KeyModifiers()) == S_OK)
            return S_OK;
        return IsDialogMessageW(Handle(), message) ? S_OK : S_FALSE;
    });
}

bool CompositeControl::TabLeavesControl(const MSG& message) const
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
        return false;
    const auto [first, last] = win::FindTabStops(Handle());
    return !first || win::IsWithin(win::IsKeyDown(VK_SHIFT) ? first : last, message.hwnd);
}

HRESULT CompositeControl::OnAmbientPropertyChange(DISPID property)
{
    if (property != DISPID_AMBIENT_BACKCOLOR && property != DISPID_UNKNOWN)
        return S_OK;
    return com::Guard([&] {
        TakeBackgroundFromContainer();
        if (Exists())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    });
}

void CompositeControl::TakeBackgroundFromContainer()
{
    m_backgroundBrush.reset();
    const auto ambients = m_clientSite.As<IDispatch>();
    DISPPARAMS none{};
    com::Variant color;
    if (ambients &&
        SUCCEEDED(ambients->Invoke(DISPID_AMBIENT_BACKCOLOR, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                   color.Put(), nullptr, nullptr)) &&
        (color.vt == VT_I4 || color.vt == VT_UI4) &&
        SUCCEEDED(OleTranslateColor(color.ulVal, nullptr, &m_backgroundColor)))
        m_backgroundBrush.reset(CreateSolidBrush(m_backgroundColor));
}

win::Result CompositeControl::HandleMessage(const win::Message& message)
{
    const com::Ptr<CompositeControl> alive(this);
    const win::Result result = OnMessage(message);
    return result ? result : HandleStandardMessage(message);
}

win::Result CompositeControl::HandleStandardMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_MOUSEACTIVATE:
        ActivateUI();
        break;
    case WM_SETFOCUS:
        ActivateUI();
        TellSiteOfFocus(true);
        break;
    case WM_KILLFOCUS:
        if (!win::IsWithin(Handle(), reinterpret_cast<HWND>(message.wParam)))
            TellSiteOfFocus(false);
        break;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        if (m_backgroundBrush) {
            SetBkColor(reinterpret_cast<HDC>(message.wParam), m_backgroundColor);
            return reinterpret_cast<LRESULT>(m_backgroundBrush.get());
        }
        break;
    }
    return win::kUnhandled;
}

void CompositeControl::TellSiteOfFocus(bool focused)
{
    if (const auto site = m_inPlaceSite.As<IOleControlSite>())
        site->OnFocus(focused);
}

HRESULT CompositeControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds,
                               const RECTL*, BOOL(WINAPI*)(ULONG_PTR), ULONG_PTR)
{
    if (aspect != DVASPECT_CONTENT && aspect != DVASPECT_OPAQUE)
        return DV_E_DVASPECT;
    if (!bounds)
        return E_INVALIDARG;
    const RECT area = {bounds->left, bounds->top, bounds->right, bounds->bottom};
    FillRect(dc, &area, m_backgroundBrush ? m_backgroundBrush.get() : GetSysColorBrush(COLOR_BTNFACE));
    return S_OK;
}

HRESULT CompositeControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors)
{
    return com::ReturnNothing(colors, S_FALSE);
}

HRESULT CompositeControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink)
{
    m_viewAdvise = {aspects, flags, sink};
    return S_OK;
}

HRESULT CompositeControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    // The caller passes null for what it does not want to know.
    com::Return(aspects, m_viewAdvise.aspects);
    com::Return(flags, m_viewAdvise.flags);
    m_viewAdvise.sink.CopyTo(sink);
    return S_OK;
}

HRESULT CompositeControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* extent)
{
    return GetExtent(aspect, extent);
}

HRESULT CompositeControl::GetRect(DWORD aspect, RECTL* rect)
{
    if (aspect != DVASPECT_CONTENT && aspect != DVASPECT_OPAQUE)
        return DV_E_DVASPECT;
    return com::Return(rect, {0, 0, m_extent.cx, m_extent.cy});
}

HRESULT CompositeControl::GetViewStatus(DWORD* status)
{
    return com::Return(status, VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND);
}

HRESULT CompositeControl::QueryHitPoint(DWORD, const RECT* bounds, POINT point, LONG, DWORD* hit)
{
    return bounds ? com::Return(hit, PtInRect(bounds, point) ? HITRESULT_HIT : HITRESULT_OUTSIDE) : E_POINTER;
}

HRESULT CompositeControl::QueryHitRect(DWORD, const RECT* bounds, const RECT* rect, LONG, DWORD* hit)
{
    if (!bounds || !rect)
        return E_POINTER;
    RECT common;
    return com::Return(hit, IntersectRect(&common, bounds, rect) ? HITRESULT_HIT : HITRESULT_OUTSIDE);
}

HRESULT CompositeControl::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, SIZEL* extent)
{
    return com::Return(extent, m_naturalExtent);
}

} // namespace ole
