#include "uiframework/FdtActiveXImpl.h"

#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "uiframework/IUIEditModel.h"
#include "uiframework/TextFunctions.h"
#include "uiframework/XmlFunctions.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kFunctionCallSchema = L"x-schema:DTMFunctionCallSchema.xml";
constexpr UINT kReplayUpdateMessage = 0x901F;

constexpr DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
constexpr DWORD kTreeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

} // namespace

CFdtActiveXImpl::CFdtActiveXImpl(const CLayoutVocabulary& vocabulary) : m_controller(vocabulary) {}

CFdtActiveXImpl::~CFdtActiveXImpl()
{
    // A control that is released with its window still there gets no WM_DESTROY, and its edit model is gone by now.
    m_controller.SetEditModel(nullptr);
    OnDestroy();
}

HRESULT CFdtActiveXImpl::Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm, VARIANT_BOOL* result) noexcept
{
    if (result == nullptr)
        return E_POINTER;
    *result = VARIANT_FALSE;
    if (dtm == nullptr || !text::Contains(com::View(functionCall), kFunctionCallSchema))
        return S_OK;
    const HRESULT outcome = com::Guard([&] {
        m_invokeId = com::ToString(invokeId);
        m_dtm = com::Query<IUnknown>(dtm);
        m_functionCall = com::ToString(functionCall);
        const bool asked = Register(GetControlUnknown().As<IDtmActiveXControl>().Get());
        m_controller.SetTextProvider(&m_textProvider);
        m_controller.SetControlName(m_controlName);
        ShowUI();
        *result = com::ToVariantBool(asked);
    });
    if (FAILED(outcome)) {
        // The frame drops such a control without PrepareToRelease, which would leave the data set locked.
        com::Guard([&] { Disconnect(); });
    }
    return outcome;
}

// True when the DTM was asked, whatever it answered.
bool CFdtActiveXImpl::Register(IUnknown* control)
{
    const auto registerWith = [&](const auto& registrar) {
        if (!registrar || control == nullptr)
            return false;
        VARIANT_BOOL answer = VARIANT_FALSE;
        registrar->RegisterActiveXControl(com::Bstr(m_controlName), com::Bstr(m_invokeId), control, VARIANT_TRUE,
                                          &answer);
        m_registered = answer == VARIANT_TRUE;
        m_controller.SetRegistered(m_registered);
        return true;
    };

    if (const auto registrar = m_dtm.As<IControlRegistrar>()) {
        m_textProvider.SetTextSources(registrar.As<IControlServices>(), nullptr);
        return registerWith(registrar);
    }
    const auto services = m_dtm.As<IDTMBaseServices>();
    m_textProvider.SetTextSources(nullptr, services);
    return registerWith(services);
}

void CFdtActiveXImpl::ShowUI()
{
    ApplyDtmInfo();
    if (m_editModel != nullptr) {
        m_editModel->Initialize(m_controller, m_textProvider, m_dtm.Get(), m_invokeId, m_controlName);
        m_editModel->SetFunctionCall(m_functionCall);
        m_controller.SetEditModel(m_editModel);
        m_editModel->CreateViews();
    }
    OnSize();
    ApplyDividerPosition();
    m_navigationArea.SelectItem(m_navigationArea.GetRootItem());
    SetFocus(GetControlWindow());
    // A hidden tree would take the user's keys unseen.
    SetFocus(m_controller.IsNavigationHidden() ? m_splitter.Handle() : m_navigationArea.Handle());
}

std::wstring CFdtActiveXImpl::FetchDtmInfo() const
{
    com::Bstr document;
    if (const auto controlServices = m_dtm.As<IControlServices>()) {
        controlServices->GetDTMInfo(document.Put());
    } else if (const auto baseServices = m_dtm.As<IDTMBaseServices>()) {
        baseServices->GetDTMInfo(document.Put());
    }
    return document.ToString();
}

void CFdtActiveXImpl::ApplyDtmInfo()
{
    const CXmlDocument info = LoadXmlDocumentFromString(FetchDtmInfo());
    if (!info)
        return;
    m_identificationArea.SetNameText(m_textProvider.Translate(GetXPathValue(info, L"//@name")));
    if (const std::wstring description = GetXPathValue(info, L"//@deviceDescription"); !description.empty())
        m_identificationArea.SetDescriptionText(m_textProvider.Translate(description));
    m_statusArea.ShowOnlineState(CStatusArea::OnlineKindOf(GetXPathValue(info, L"//@state")));
    m_statusArea.UpdatePane3(CStatusArea::DataSetKindOf(GetXPathValue(info, L"//@dataSetState")));

    const std::wstring userLevel = GetXPathValue(info, L"//@userLevel");
    m_controller.SetUserLevel(userLevel);
    if (m_editModel != nullptr)
        m_editModel->SetUserLevel(userLevel);
    m_controller.SetPrivateDialogEnabled(GetXPathValue(info, L"//@isPrivateDialogEnabled", L"0") == L"1");
}

HRESULT CFdtActiveXImpl::PrepareToRelease(VARIANT_BOOL* result) noexcept
{
    if (result == nullptr)
        return E_POINTER;
    *result = VARIANT_FALSE;
    return com::Guard([&] {
        if (m_editModel == nullptr || m_editModel->CanClose()) {
            Disconnect();
            *result = VARIANT_TRUE;
        }
    });
}

void CFdtActiveXImpl::Disconnect()
{
    // Taken first, so that a call that comes back in while the DTM is being told finds nothing left to do.
    const com::Ptr<IUnknown> dtm = std::move(m_dtm);
    if (!dtm)
        return;
    const VARIANT_BOOL unlock = com::ToVariantBool(std::exchange(m_registered, false));
    if (IUIEditModel* editModel = std::exchange(m_editModel, nullptr))
        editModel->ReleaseCallbacks();
    m_controller.SetEditModel(nullptr);

    VARIANT_BOOL ignored = VARIANT_FALSE;
    if (const auto registrar = dtm.As<IControlRegistrar>()) {
        registrar->UnregisterActiveXControl(com::Bstr(m_invokeId), unlock, &ignored);
    } else if (const auto services = dtm.As<IDTMBaseServices>()) {
        services->UnregisterActiveXControl(com::Bstr(m_invokeId), unlock, &ignored);
    }
}

HRESULT CFdtActiveXImpl::UpdateUI(long updateId, const VARIANT& data) noexcept
{
    const HRESULT outcome = com::Guard([&] {
        const auto id = static_cast<UpdateId>(updateId);
        if (m_deferUpdates && m_controller.IsBusy()) {
            m_deferredUpdates.push_back({id, com::Variant(data)});
            PostMessageW(GetControlWindow(), kReplayUpdateMessage, 0, 0);
        } else {
            m_controller.OnUpdateUI(id, com::ToString(data));
        }
    });
    return SUCCEEDED(outcome) ? S_OK : E_FAIL;
}

void CFdtActiveXImpl::OnReplayUpdate()
{
    if (m_deferredUpdates.empty())
        return;
    const UpdateUIInfo update = std::move(m_deferredUpdates.front());
    m_deferredUpdates.pop_front();
    if (!m_controller.IsBusy())
        m_controller.OnUpdateUI(update.id, com::ToString(update.data));
}

win::Result CFdtActiveXImpl::HandleControlMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return win::kUnhandled;
    case WM_ERASEBKGND:
        return OnEraseBkgnd();
    case kReplayUpdateMessage:
        OnReplayUpdate();
        return 0;
    default:
        if (message.IsNotify(TTN_GETDISPINFOW)) {
            OnToolTipText(message.Data<NMTTDISPINFOW>());
            return 0;
        }
        return ReflectToAreas(message);
    }
}

// These count as handled, so that a control that reflects everything itself does not deliver them twice.
win::Result CFdtActiveXImpl::ReflectToAreas(const win::Message& message)
{
    const bool fromToolbar = message.id == WM_COMMAND && message.CommandWindow() == m_toolbarArea.Handle();
    const bool fromTree = message.id == WM_NOTIFY && message.Data<NMHDR>().hwndFrom == m_navigationArea.Handle();
    if (!m_areasCreated || (!fromToolbar && !fromTree))
        return win::kUnhandled;
    return win::ReflectToChild(GetControlWindow(), message).value_or(0);
}

void CFdtActiveXImpl::OnToolTipText(NMTTDISPINFOW& request)
{
    if (m_toolbarArea.Exists())
        m_toolbarArea.GetToolTipText(static_cast<ActionId>(request.hdr.idFrom), request);
}

void CFdtActiveXImpl::OnInitDialog()
{
    m_iconCache.emplace();
    m_toolTipRelay.emplace();
    m_controller.SetScreen({
        .control = GetControlUnknown().Get(),
        .hook = &m_dialogHook,
        .splitter = &m_splitter,
        .actionArea = &m_actionArea,
        .identificationArea = &m_identificationArea,
        .statusArea = &m_statusArea,
        .navigationArea = &m_navigationArea,
        .toolbarArea = &m_toolbarArea,
    });
    m_navigationArea.SetController(&m_controller);
    m_actionArea.SetEventCallback(&m_controller);
    m_toolbarArea.SetEventCallback(&m_controller);
    CreateAreas();
}

void CFdtActiveXImpl::CreateAreas()
{
    const HWND control = GetControlWindow();
    constexpr DWORD kPaneExStyle = WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT;
    m_splitter.Create(control, kPaneStyle, kPaneExStyle);
    m_splitter.SetFullDrag(false);
    m_navigationArea.Create(m_splitter.Handle(), kPaneStyle | kTreeStyle, kPaneExStyle);

    m_statusArea.Create(control);
    m_statusArea.SetTextProvider(&m_textProvider);
    m_toolbarArea.Create(control);
    win::ModifyExStyle(m_toolbarArea.Handle(), 0, WS_EX_CONTROLPARENT);
    m_toolbarArea.SetTextProvider(&m_textProvider);
    m_identificationArea.Create(control);
    m_actionArea.Create(control);
    win::ModifyExStyle(m_actionArea.Handle(), 0, WS_EX_CONTROLPARENT);

    m_dialogHook.Register(CDialogMessageHook::kActionSlot, m_actionArea.Handle());
    m_dialogHook.Register(CDialogMessageHook::kNavigationSlot, m_navigationArea.Handle());

    m_splitter.SetPane(win::Splitter::Pane::Left, m_navigationArea.Handle());
    m_splitter.UpdateLayout();
    m_areasCreated = true;
    PostMessageW(control, WM_SIZE, 0, 0);
}

void CFdtActiveXImpl::OnSize()
{
    if (!m_areasCreated)
        return;
    const RECT client = win::ClientRect(GetControlWindow());
    int remaining = client.bottom;
    const auto grant = [&](bool visible, int wanted) {
        const int height = visible ? std::min(wanted, remaining) : 0;
        remaining -= height;
        return height;
    };
    const int statusHeight = grant(m_statusArea.IsVisible(), m_statusArea.GetHeight());
    const int toolbarHeight = grant(m_toolbarArea.IsVisible(), m_toolbarArea.GetHeight());
    const int actionHeight = grant(m_actionArea.IsVisible(), m_actionArea.GetHeight());
    const int identificationHeight = grant(true, m_identificationArea.GetHeight());

    int top = 0;
    const auto place = [&](const win::Window& area, int height) {
        win::Move(area.Handle(), win::MakeRect(0, top, client.right, height));
        top += height;
    };
    place(m_identificationArea, identificationHeight);
    place(m_toolbarArea, toolbarHeight);
    place(m_splitter, remaining);
    place(m_actionArea, actionHeight);
    place(m_statusArea, statusHeight);

    win::RepaintAll(m_actionArea.Handle());
    win::RepaintAll(m_splitter.Handle());
}

void CFdtActiveXImpl::ApplyDividerPosition()
{
    const double ratio = m_controller.GetDividerRatio();
    m_splitter.SetPosition(ratio != 0.0 ? static_cast<int>(ratio * win::ClientRect(GetControlWindow()).right)
                                        : m_controller.GetDividerPosition());
}

void CFdtActiveXImpl::OnDestroy()
{
    m_areasCreated = false;
    m_dialogHook.Unregister(CDialogMessageHook::kActionSlot);
    m_dialogHook.Unregister(CDialogMessageHook::kNavigationSlot);
    m_controller.TearDown();
    // The areas outlast the controller when the control is destructed.
    m_navigationArea.SetController(nullptr);
    m_actionArea.SetEventCallback(nullptr);
    m_toolbarArea.SetEventCallback(nullptr);
    m_iconCache.reset();
    m_toolTipRelay.reset();
}
