#include "commlogview/extensions/TabbedApplicationViewBase.h"

#include "commlogview/extensions/Resource.h"
#include "uiframework/IUIController.h"
#include "uiframework/UIEventsImpl.h"

#include <algorithm>

CTabbedApplicationViewBase::CTabbedApplicationViewBase() : Dialog(IDD_TABBED_VIEW) {}

CTabbedApplicationViewBase::~CTabbedApplicationViewBase()
{
    Destroy();
}

int CTabbedApplicationViewBase::AddPage(const std::wstring& title, std::unique_ptr<IApplicationView> page)
{
    return m_tabs.AddPage(title, std::move(page));
}

void CTabbedApplicationViewBase::OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage)
{
    if (oldPage != nullptr)
        oldPage->Deactivate();
    if (newPage == nullptr)
        return;
    newPage->Activate();
    if (m_controller != nullptr) {
        CViewActivatedEventImpl event(newPage->GetViewId());
        m_controller->DispatchEvent(event);
    }
}

void CTabbedApplicationViewBase::UpdateUI(UpdateId id, const std::wstring& text)
{
    const bool toAll = m_controller != nullptr && m_controller->GetUpdateAllViews();
    for (const auto& page : m_tabs.Pages()) {
        if (toAll || page.get() == m_tabs.CurrentPage())
            page->UpdateUI(id, text);
    }
}

void CTabbedApplicationViewBase::Activate()
{
    m_active = true;
    OnTabChanged(m_tabs.CurrentPage(), nullptr);
}

void CTabbedApplicationViewBase::Deactivate()
{
    m_active = false;
    OnTabChanged(nullptr, m_tabs.CurrentPage());
}

void CTabbedApplicationViewBase::ApplyControlData(const std::wstring& data)
{
    if (IApplicationView* page = m_tabs.CurrentPage())
        page->ApplyControlData(data);
}

std::wstring CTabbedApplicationViewBase::GetControlData() const
{
    const IApplicationView* page = m_tabs.CurrentPage();
    return page != nullptr ? page->GetControlData() : std::wstring();
}

void CTabbedApplicationViewBase::RefreshControls()
{
    for (const auto& page : m_tabs.Pages())
        page->RefreshControls();
}

ViewState CTabbedApplicationViewBase::GetViewState() const
{
    ViewState highest = ViewState::Normal;
    for (const auto& page : m_tabs.Pages())
        highest = std::max(highest, page->GetViewState());
    return highest;
}

win::Result CTabbedApplicationViewBase::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        m_tabs.Create(Handle(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP);
        return FALSE;
    case WM_SIZE:
        SetWindowPos(m_tabs.Handle(), nullptr, 0, 0, message.Size().cx, message.Size().cy,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_HELP:
        if (m_controller != nullptr)
            m_controller->OnHelp(m_viewId, message.Data<HELPINFO>().dwContextId);
        return TRUE;
    default:
        return win::ReflectToChild(Handle(), message);
    }
}
