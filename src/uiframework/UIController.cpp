/*
 * Connects the edit model, the areas and the views of one control and tracks which view is active.
 * Events go through DispatchEvent to the edit model; notifications from the DTM go through
 * OnUpdateUI to the areas, the edit model and the views. A map owns the views, and ActivateView
 * swaps them in the right pane of the splitter. The code called on the way may add or remove views
 * or close the control, so views are looked up again by id and some methods hold a reference to
 * the control. TearDown leaves null pointers, which the methods check for.
 */
#include "uiframework/UIController.h"

#include "platform/com/Ptr.h"
#include "platform/window/Splitter.h"
#include "uiframework/areas/ActionArea.h"
#include "uiframework/areas/IdentificationArea.h"
#include "uiframework/areas/NavigationArea.h"
#include "uiframework/areas/StatusArea.h"
#include "uiframework/areas/ToolbarArea.h"
#include "uiframework/AutoFlag.h"
#include "uiframework/DialogMessageHook.h"
#include "uiframework/IUIEditModel.h"
#include "uiframework/layout/LayoutDescriptionParser.h"
#include "uiframework/UIEventsImpl.h"
#include "uiframework/views/IApplicationView.h"
#include "uiframework/XmlFunctions.h"

#include <vector>

namespace {

constexpr auto kNavigationPane = win::Splitter::Pane::Left;
constexpr auto kViewPane = win::Splitter::Pane::Right;

void Tell(IInternalUpdateUI* receiver, UpdateId id, const std::wstring& text)
{
    if (receiver != nullptr)
        receiver->UpdateUI(id, text);
}

} // namespace

CUIController::CUIController(const CLayoutVocabulary& vocabulary)
    : m_vocabulary(vocabulary), m_dividerPosition(win::Splitter::kMiddle)
{}

CUIController::~CUIController() = default;

// Works from a list of the ids, since the action may add and remove views.
template <class Action>
void CUIController::ForEachView(Action action)
{
    std::vector<ViewId> ids;
    for (const auto& [id, view] : m_views)
        ids.push_back(id);
    // A view removed during the run is skipped, and one added during it is not visited.
    for (const ViewId id : ids) {
        if (IApplicationView* view = GetView(id))
            action(*view);
    }
}

void CUIController::TearDown()
{
    if (m_screen.hook != nullptr)
        m_screen.hook->Unregister(CDialogMessageHook::kViewSlot);
    // The control may be on its way out already, and must not be given a new reference.
    m_screen.control = nullptr;
    RemoveAllViews();
    // Cleared only now, because RemoveView still needs the splitter to empty the pane. The edit
    // model goes last, so events raised while views are deactivated can still reach it.
    m_screen = {};
    m_editModel = nullptr;
}

void CUIController::OnUpdateUI(UpdateId id, const std::wstring& text)
{
    // Comes before the receivers are told, so that they already find the new permissions when they
    // ask the controller.
    if (id == UpdateId::DtmInfo)
        ApplyPermissions(text);
    Tell(m_screen.actionArea, id, text);
    Tell(m_editModel, id, text);
    Tell(m_screen.identificationArea, id, text);
    Tell(m_screen.statusArea, id, text);
    Tell(m_screen.toolbarArea, id, text);
    if (m_updateAllViews) {
        ForEachView([&](IApplicationView& view) { view.UpdateUI(id, text); });
    } else {
        // With kNoView the lookup normally gives null, which Tell passes over.
        Tell(GetView(m_activeViewId), id, text);
    }
}

void CUIController::ApplyPermissions(const std::wstring& dtmInfo)
{
    const CXmlDocument document = LoadXmlDocumentFromString(dtmInfo);
    // A notification carries only the attributes that changed, so an absent one leaves its setting
    // alone. Of the values present, "1" enables and any other disables.
    if (const std::wstring enabled = GetXPathValue(document, L"//@isPrivateDialogEnabled"); !enabled.empty())
        SetPrivateDialogEnabled(enabled == L"1");
    if (const std::wstring userLevel = GetXPathValue(document, L"//@userLevel"); !userLevel.empty())
        SetUserLevel(userLevel);
}

bool CUIController::DispatchEvent(CUIEventBase& event)
{
    // The edit model may close the control during the call. This reference is declared before the
    // flag and so released after it, which means the flag is reset while the controller still
    // exists.
    const com::Ptr<IUnknown> keepAlive(m_screen.control);
    const CAutoFlag busy(m_busy);
    return m_editModel != nullptr && m_editModel->DispatchEvent(event);
}

void CUIController::OnHelp(ViewId viewId, HelpContextId helpContextId)
{
    const com::Ptr<IUnknown> keepAlive(m_screen.control);
    if (m_editModel != nullptr)
        m_editModel->OnHelp(viewId, helpContextId);
}

void CUIController::LoadLayoutDescription(const std::wstring& text)
{
    if (!text.empty() && m_screen.navigationArea != nullptr) {
        CLayoutDescriptionParser(m_vocabulary, *this, *m_screen.navigationArea, GetSplitterWindow(), m_texts)
            .Parse(text);
    }
}

bool CUIController::AddView(ViewId viewId, std::unique_ptr<IApplicationView>&& view)
{
    // When the id is taken, try_emplace does not touch its argument, so the caller still owns the
    // view.
    return view != nullptr && m_views.try_emplace(viewId, std::move(view)).second;
}

void CUIController::RemoveView(ViewId viewId)
{
    // Taken out of the map before anything else, so that code called from here on no longer finds
    // the view, and RemoveAllViews gets closer to its end even when a step throws.
    auto entry = m_views.extract(viewId);
    if (entry.empty())
        return;
    if (viewId == m_activeViewId) {
        m_activeViewId = kNoView;
        if (m_screen.splitter != nullptr)
            m_screen.splitter->SetPane(kViewPane, nullptr);
    }
    DestroyView(std::move(entry.mapped()));
}

void CUIController::RemoveAllViews()
{
    while (!m_views.empty()) {
        try {
            RemoveView(m_views.begin()->first);
        } catch (...) {
            // That view is gone all the same, and the others must follow.
        }
    }
}

void CUIController::DestroyView(std::unique_ptr<IApplicationView> view)
{
    if (view == nullptr)
        return;
    // Locals go before parameters: the window is released while the view object still exists, and
    // also when Deactivate throws.
    const win::UniqueWindow window(view->GetWindowHandle());
    if (view->IsActive())
        view->Deactivate();
}

IApplicationView* CUIController::GetView(ViewId viewId) const
{
    const auto found = m_views.find(viewId);
    return found != m_views.end() ? found->second.get() : nullptr;
}

void CUIController::ActivateView(ViewId viewId)
{
    const com::Ptr<IUnknown> keepAlive(m_screen.control);
    // Checked before the pane is cleared, so an id for which no view can be had leaves the present
    // view on screen.
    if (m_screen.splitter == nullptr || FindOrRequestView(viewId) == nullptr)
        return;
    ClearViewPane();
    // Looked up again, because deactivating the old view may have removed this one.
    IApplicationView* view = GetView(viewId);
    if (view == nullptr || !IsWindow(view->GetWindowHandle()))
        return;
    const HWND window = view->GetWindowHandle();
    m_screen.splitter->SetPane(kViewPane, window);
    m_screen.splitter->UpdateLayout();
    win::Show(window, true);
    if (m_screen.hook != nullptr)
        m_screen.hook->Register(CDialogMessageHook::kViewSlot, window);
    // Set before Activate and the event, so that both already see the new id as the active one.
    m_activeViewId = viewId;
    view->Activate();
    TakeFocusFromHiddenView();

    // Comes last, since a handler may remove the view; the pointer to it is not used after this.
    CViewActivatedEventImpl activated(viewId);
    DispatchEvent(activated);
}

IApplicationView* CUIController::FindOrRequestView(ViewId viewId)
{
    if (GetView(viewId) == nullptr && m_editModel != nullptr) {
        CViewRequestEventImpl request(viewId);
        // Goes straight to the edit model, so this call does not set the busy flag. Its answer is
        // not used: what counts is whether the view exists afterwards.
        m_editModel->DispatchEvent(request);
    }
    return GetView(viewId);
}

void CUIController::ClearViewPane()
{
    const HWND shown = m_screen.splitter->GetPane(kViewPane);
    if (shown == nullptr)
        return;
    // Goes by the window in the pane and not by the active id. Activating the view that is already
    // shown therefore deactivates it first and then activates it anew.
    ForEachView([&](IApplicationView& view) {
        if (view.GetWindowHandle() == shown)
            view.Deactivate();
    });
    win::Show(shown, false);
}

// Hiding a view leaves the focus in it, where the user's keys would go on changing values unseen.
void CUIController::TakeFocusFromHiddenView()
{
    const HWND focus = GetFocus();
    // A window counts as visible only if its parents are too. Without the test of the splitter, a
    // hidden control would take every focused child for one in a hidden view.
    if (IsChild(GetSplitterWindow(), focus) && IsWindowVisible(GetSplitterWindow()) && !IsWindowVisible(focus))
        SetFocus(m_screen.splitter->GetPane(kViewPane));
}

void CUIController::SetControlData(ViewId viewId, const std::wstring& data)
{
    ApplyControlData(viewId, data);
}

void CUIController::ApplyControlData(ViewId viewId, const std::wstring& data)
{
    if (IApplicationView* view = GetView(viewId))
        view->ApplyControlData(data);
}

void CUIController::RefreshAllViews()
{
    ForEachView([](IApplicationView& view) { view.RefreshControls(); });
}

void CUIController::UpdateViewState(ViewId viewId)
{
    // The navigation area shows the new state before the edit model reacts to it.
    if (m_screen.navigationArea != nullptr)
        m_screen.navigationArea->ShowViewState(viewId);
    if (m_editModel != nullptr)
        m_editModel->OnViewStateChanged(viewId);
}

HWND CUIController::GetSplitterWindow() const
{
    return m_screen.splitter != nullptr ? m_screen.splitter->Handle() : nullptr;
}

IIdentificationArea* CUIController::GetIdentificationArea() const
{
    return m_screen.identificationArea;
}

IActionArea* CUIController::GetActionArea() const
{
    return m_screen.actionArea;
}

IStatusArea* CUIController::GetStatusArea() const
{
    return m_screen.statusArea;
}

IToolbarArea* CUIController::GetToolbarArea() const
{
    return m_screen.toolbarArea;
}

INavigationArea* CUIController::GetNavigationArea() const
{
    return m_screen.navigationArea;
}

void CUIController::HideActionArea(bool hide)
{
    if (m_screen.actionArea != nullptr) {
        win::Show(m_screen.actionArea->Handle(), !hide);
        m_screen.actionArea->SetVisible(!hide);
        RequestLayout();
    }
}

void CUIController::HideToolbar(bool hide)
{
    if (m_screen.toolbarArea != nullptr) {
        win::Show(m_screen.toolbarArea->Handle(), !hide);
        m_screen.toolbarArea->SetVisible(!hide);
        RequestLayout();
    }
}

void CUIController::HideStatusBar(bool hide)
{
    if (m_screen.statusArea != nullptr) {
        m_screen.statusArea->SetVisible(!hide);
        RequestLayout();
    }
}

void CUIController::RequestLayout() const
{
    // Posted and not sent, so the layout runs in a later turn of the message loop, after the
    // caller is done. The message carries a size of 0 x 0, so the control must measure its window
    // itself. Without a splitter there is no parent and nothing is posted.
    if (const HWND control = GetParent(GetSplitterWindow()))
        PostMessageW(control, WM_SIZE, 0, 0);
}

void CUIController::HideNavigation(bool hide)
{
    if (m_editModel == nullptr || m_screen.splitter == nullptr)
        return;
    win::Splitter& splitter = *m_screen.splitter;
    // The view pane is shown in both cases; only the navigation pane follows the flag. Hiding
    // makes the view the single pane, and showing clears the single pane so that both sides
    // return.
    win::Show(splitter.GetPane(kViewPane), true);
    win::Show(splitter.GetPane(kNavigationPane), !hide);
    if (hide)
        splitter.SetDefaultPane(kViewPane);
    splitter.SetSinglePane(hide ? std::optional(kViewPane) : std::nullopt);
}

bool CUIController::IsNavigationHidden() const
{
    // An empty optional never equals a pane, so this is false while both panes are in use.
    return m_screen.splitter != nullptr && m_screen.splitter->SinglePane() == kViewPane;
}

void CUIController::SetUserLevel(const std::wstring& userLevel)
{
    // An unchanged level costs no refresh. The new one is stored first, because the controls may
    // ask for it while they refresh.
    if (userLevel != m_userLevel) {
        m_userLevel = userLevel;
        RefreshAllViews();
    }
}

bool CUIController::IsEditAllowed() const
{
    // Without an edit model nothing restricts editing.
    return m_editModel == nullptr || m_editModel->IsEditAllowed();
}
