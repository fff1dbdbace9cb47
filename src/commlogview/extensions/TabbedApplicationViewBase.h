#pragma once

#include "commlogview/extensions/TabbedControl.h"
#include "platform/window/Dialog.h"

// A view made of pages under a tab strip. The controller knows only this view; it hears of each page that comes to
// the front as of an activated view.
class CTabbedApplicationViewBase : public win::Dialog, public IApplicationView, public ITabChangedHandler
{
public:
    ~CTabbedApplicationViewBase() override;

    // The page's window is a child of this view's. Gives the page's index, or -1 when it gets no tab.
    int AddPage(const std::wstring& title, std::unique_ptr<IApplicationView> page);
    void SetViewId(ViewId viewId) { m_viewId = viewId; }

    void OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) override;

    void UpdateUI(UpdateId id, const std::wstring& text) override;
    ViewId GetViewId() const override { return m_viewId; }
    HWND GetWindowHandle() const override { return Handle(); }
    void SetEventCallback(IUIController* controller) override { m_controller = controller; }
    bool IsActive() const override { return m_active; }
    void Activate() override;
    void Deactivate() override;
    // These two concern the page in front only.
    void ApplyControlData(const std::wstring& data) override;
    std::wstring GetControlData() const override;
    void RefreshControls() override;
    void SetToolTip(HWND, const std::wstring&) override {}
    void RemoveToolTip(HWND) override {}
    void UpdateViewState(ControlId) override {}
    ViewState GetViewState() const override;

protected:
    CTabbedApplicationViewBase();

    win::Result HandleMessage(const win::Message& message) override;

private:
    IUIController* m_controller = nullptr;
    bool m_active = false;
    ViewId m_viewId = 0;
    CTabbedControl m_tabs{*this};
};
