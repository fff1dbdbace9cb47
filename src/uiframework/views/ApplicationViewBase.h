#pragma once

#include "platform/ole/ControlHost.h"
#include "platform/window/Scroller.h"
#include "uiframework/views/IApplicationView.h"
#include "uiframework/views/IApplicationViewLayout.h"

#include <map>

class IFdtControl;
class ITextResource;

// A view on a dialog template: it scrolls, owns the framework controls in it and shows their tooltips.
// A derived view overrides HandleMessage and passes on what it does not keep for itself, WM_INITDIALOG first of all.
class CApplicationViewBase : public ole::HostingDialog, public IApplicationView, public IApplicationViewLayout
{
public:
    ~CApplicationViewBase() override;

    void SetViewId(ViewId viewId) { m_viewId = viewId; }
    void SetTextProvider(ITextResource* texts) { m_texts = texts; }

    // A control whose id is taken is deleted.
    void AddControl(std::unique_ptr<IFdtControl> control);
    IFdtControl* FindControl(ControlId controlId) const;

    void UpdateUI(UpdateId, const std::wstring&) override {}
    ViewId GetViewId() const override { return m_viewId; }
    HWND GetWindowHandle() const override { return Handle(); }
    void SetEventCallback(IUIController* controller) override { m_controller = controller; }
    bool IsActive() const override { return m_active; }
    void Activate() override;
    void Deactivate() override;
    void ApplyControlData(const std::wstring& data) override;
    std::wstring GetControlData() const override;
    void RefreshControls() override;
    void SetToolTip(HWND window, const std::wstring& text) override;
    void RemoveToolTip(HWND window) override;
    void UpdateViewState(ControlId controlId) override;
    ViewState GetViewState() const override { return m_viewState; }

    ILayoutManager* GetLayoutManager() const override { return m_layoutManager.get(); }
    void SetLayoutManager(std::unique_ptr<ILayoutManager> manager) override;
    void SetScrollSize(int width, int height) override;

    HWND GetToolTipWindow() const { return m_toolTip.get(); }

protected:
    explicit CApplicationViewBase(UINT templateId);

    win::Result HandleMessage(const win::Message& message) override;

    // Null until they are set.
    IUIController* Controller() const { return m_controller; }
    ITextResource* Texts() const { return m_texts; }

    // The point of the content that lies at the client area's origin.
    POINT ScrollOffset() const { return m_scroller.Offset(); }

private:
    void OnInitDialog();
    void DestroyToolTip();

    IUIController* m_controller = nullptr;
    ITextResource* m_texts = nullptr;
    ViewId m_viewId = 0;
    bool m_active = false;
    ViewState m_viewState = ViewState::Normal;
    win::Scroller m_scroller{*this};
    win::UniqueWindow m_toolTip;
    std::unique_ptr<ILayoutManager> m_layoutManager;
    std::map<ControlId, std::unique_ptr<IFdtControl>> m_controls;
};
