/*
 * Holds what a control's areas and views share through IUIController, so that they can reach one
 * another and the edit model through a single object. SetScreen and SetEditModel supply the
 * window's parts and the model, and TearDown takes both back. In between, views are kept by id in
 * one map, and calls that concern a view name it by that id. The inline setters only store a value
 * and notify nobody, so a caller that wants a visible effect has to trigger it separately.
 */
#pragma once

#include "uiframework/IInternalUpdateUI.h"
#include "uiframework/IUIController.h"
#include "uiframework/layout/LayoutVocabulary.h"

#include <map>

class CActionArea;
class CDialogMessageHook;
class CIdentificationArea;
class CNavigationArea;
class CStatusArea;
class CToolbarArea;
class IUIEditModel;
struct IUnknown;

namespace win {
class Splitter;
}

// Owns a control's views and routes its two streams: UI events to the edit model, and the DTM's notifications to the
// areas, the edit model and the views.
class CUIController final : public IUIController
{
public:
    // The parts of the control's window. None is owned, and any may be null.
    struct Screen
    {
        // Kept alive while the edit model acts for the user, since the frame may release the control meanwhile.
        IUnknown* control = nullptr;
        // Starts null like the other parts, so a default Screen stands for no window at all.
        CDialogMessageHook* hook = nullptr;
        win::Splitter* splitter = nullptr;
        CActionArea* actionArea = nullptr;
        CIdentificationArea* identificationArea = nullptr;
        CStatusArea* statusArea = nullptr;
        CNavigationArea* navigationArea = nullptr;
        CToolbarArea* toolbarArea = nullptr;
    };

    // The vocabulary is kept by reference and must outlive the controller.
    explicit CUIController(const CLayoutVocabulary& vocabulary = CLayoutVocabulary::GetInstance());
    ~CUIController() override;

    // Copies the pointers only. The parts must stay alive until another screen is set or TearDown
    // is called.
    void SetScreen(const Screen& screen) { m_screen = screen; }
    void SetEditModel(IUIEditModel* editModel) { m_editModel = editModel; }
    // Destroys the views, then forgets the screen and the edit model.
    void TearDown();

    void OnUpdateUI(UpdateId id, const std::wstring& text);

    int GetDividerPosition() const { return m_dividerPosition; }
    double GetDividerRatio() const { return m_dividerRatio; }

    bool DispatchEvent(CUIEventBase& event) override;
    bool IsBusy() const override { return m_busy; }
    void OnHelp(ViewId viewId, HelpContextId helpContextId) override;

    void LoadLayoutDescription(const std::wstring& text) override;
    // The rvalue reference moves nothing by itself: the caller's pointer becomes empty only if the
    // controller really takes the view.
    bool AddView(ViewId viewId, std::unique_ptr<IApplicationView>&& view) override;
    void RemoveView(ViewId viewId) override;
    void RemoveAllViews() override;
    // Taken by value, so the caller gives up the view in any case, unlike with AddView.
    void DestroyView(std::unique_ptr<IApplicationView> view) override;
    IApplicationView* GetView(ViewId viewId) const override;
    void ActivateView(ViewId viewId) override;
    ViewId GetActiveViewId() const override { return m_activeViewId; }
    void SetControlData(ViewId viewId, const std::wstring& data) override;
    void ApplyControlData(ViewId viewId, const std::wstring& data) override;
    void RefreshAllViews() override;
    void UpdateViewState(ViewId viewId) override;
    // Sets the flag without refreshing anything.
    void SetUpdateAllViews(bool all) override { m_updateAllViews = all; }
    bool GetUpdateAllViews() const override { return m_updateAllViews; }

    HWND GetSplitterWindow() const override;
    // The area classes are only declared in this header, so their conversion to the interfaces
    // must be compiled where the full classes are known.
    IIdentificationArea* GetIdentificationArea() const override;
    IActionArea* GetActionArea() const override;
    IStatusArea* GetStatusArea() const override;
    IToolbarArea* GetToolbarArea() const override;
    INavigationArea* GetNavigationArea() const override;
    void HideActionArea(bool hide) override;
    void HideToolbar(bool hide) override;
    void HideStatusBar(bool hide) override;
    void HideNavigation(bool hide) override;
    bool IsNavigationHidden() const override;
    // Position and ratio are independent here: storing one neither recalculates the other nor
    // moves the splitter.
    void SetDividerPosition(int pixels) override { m_dividerPosition = pixels; }
    void SetDividerRatio(double ratio) override { m_dividerRatio = ratio; }

    bool IsRegistered() const override { return m_registered; }
    void SetRegistered(bool registered) override { m_registered = registered; }
    bool IsPrivateDialogEnabled() const override { return m_privateDialogEnabled; }
    void SetPrivateDialogEnabled(bool enabled) override { m_privateDialogEnabled = enabled; }
    const std::wstring& GetUserLevel() const override { return m_userLevel; }
    void SetUserLevel(const std::wstring& userLevel) override;
    bool IsEditAllowed() const override;

    // Refers to the member itself, so a caller that keeps the reference sees the text change with
    // the next SetControlName.
    const std::wstring& GetControlName() const override { return m_controlName; }
    void SetControlName(const std::wstring& name) override { m_controlName = name; }

    ITextResource* GetTextProvider() const override { return m_texts; }
    void SetTextProvider(ITextResource* texts) override { m_texts = texts; }
    ICustomValidatorFactory* GetCustomValidatorFactory() const override { return m_customValidatorFactory; }
    void SetCustomValidatorFactory(ICustomValidatorFactory* factory) override { m_customValidatorFactory = factory; }
    ICustomControlFactory* GetCustomControlFactory() const override { return m_customControlFactory; }
    void SetCustomControlFactory(ICustomControlFactory* factory) override { m_customControlFactory = factory; }

private:
    // Has no body in the header, so it can be used only where its definition is visible.
    template <class Action>
    void ForEachView(Action action);
    IApplicationView* FindOrRequestView(ViewId viewId);
    void ClearViewPane();
    void TakeFocusFromHiddenView();
    void ApplyPermissions(const std::wstring& dtmInfo);
    void RequestLayout() const;

    const CLayoutVocabulary& m_vocabulary;
    Screen m_screen;
    // Has no initializer, unlike the ratio, so the constructor has to set it.
    int m_dividerPosition;
    double m_dividerRatio = 0.0;
    // Sole owner of the views, one for each id. Members are destroyed in reverse order, so views
    // still here at that point would outlive the strings declared below; TearDown destroys them
    // while the controller is still whole.
    std::map<ViewId, std::unique_ptr<IApplicationView>> m_views;
    // An id instead of a pointer, so it cannot dangle when a view goes; reaching the view takes a
    // lookup in m_views.
    ViewId m_activeViewId = kNoView;
    IUIEditModel* m_editModel = nullptr;
    // This pointer and the two factories are null until their setters are called.
    ITextResource* m_texts = nullptr;
    ICustomValidatorFactory* m_customValidatorFactory = nullptr;
    ICustomControlFactory* m_customControlFactory = nullptr;
    std::wstring m_userLevel;
    std::wstring m_controlName;
    bool m_registered = false;
    bool m_privateDialogEnabled = false;
    bool m_updateAllViews = false;
    bool m_busy = false;
};
