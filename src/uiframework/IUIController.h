#pragma once

#include "uiframework/Ids.h"

#include <windows.h>

#include <memory>
#include <string>

class CUIEventBase;
class IActionArea;
class IApplicationView;
class ICustomControlFactory;
class ICustomValidatorFactory;
class IIdentificationArea;
class INavigationArea;
class IStatusArea;
class ITextResource;
class IToolbarArea;

// The hub of one control, as its edit model, views, areas and controls see it. Used on the control's thread.
class IUIController
{
public:
    virtual ~IUIController() = default;

    // Hands the event to the edit model; true when that handled it. The raiser may be gone on return.
    virtual bool DispatchEvent(CUIEventBase& event) = 0;
    virtual bool IsBusy() const = 0; // an event is being dispatched
    virtual void OnHelp(ViewId viewId, HelpContextId helpContextId) = 0;

    // Views. An id without a view is ignored.
    virtual void LoadLayoutDescription(const std::wstring& text) = 0;
    // False when the id is taken; the view is then not moved from.
    virtual bool AddView(ViewId viewId, std::unique_ptr<IApplicationView>&& view) = 0;
    virtual void RemoveView(ViewId viewId) = 0;
    virtual void RemoveAllViews() = 0;
    virtual void DestroyView(std::unique_ptr<IApplicationView> view) = 0;
    virtual IApplicationView* GetView(ViewId viewId) const = 0;
    virtual void ActivateView(ViewId viewId) = 0;
    virtual ViewId GetActiveViewId() const = 0; // or kNoView
    virtual void SetControlData(ViewId viewId, const std::wstring& data) = 0;
    virtual void ApplyControlData(ViewId viewId, const std::wstring& data) = 0;
    virtual void RefreshAllViews() = 0;
    virtual void UpdateViewState(ViewId viewId) = 0;
    // On, the DTM's notifications reach every view and not only the active one.
    virtual void SetUpdateAllViews(bool all) = 0;
    virtual bool GetUpdateAllViews() const = 0;

    // Areas; null while the control has no window.
    virtual HWND GetSplitterWindow() const = 0; // the parent of all views
    virtual IIdentificationArea* GetIdentificationArea() const = 0;
    virtual IActionArea* GetActionArea() const = 0;
    virtual IStatusArea* GetStatusArea() const = 0;
    virtual IToolbarArea* GetToolbarArea() const = 0;
    virtual INavigationArea* GetNavigationArea() const = 0;
    virtual void HideActionArea(bool hide) = 0;
    virtual void HideToolbar(bool hide) = 0;
    virtual void HideStatusBar(bool hide) = 0;
    virtual void HideNavigation(bool hide) = 0; // only with an edit model
    virtual bool IsNavigationHidden() const = 0;
    // The divider that the control starts with: a share of its width, or pixels when that is 0.
    virtual void SetDividerPosition(int pixels) = 0;
    virtual void SetDividerRatio(double ratio) = 0;

    // What the user may do.
    virtual bool IsRegistered() const = 0; // the DTM accepted the control and locked the data set for it
    virtual void SetRegistered(bool registered) = 0;
    virtual bool IsPrivateDialogEnabled() const = 0;
    virtual void SetPrivateDialogEnabled(bool enabled) = 0;
    virtual const std::wstring& GetUserLevel() const = 0;
    virtual void SetUserLevel(const std::wstring& userLevel) = 0;
    virtual bool IsEditAllowed() const = 0;

    virtual const std::wstring& GetControlName() const = 0;
    virtual void SetControlName(const std::wstring& name) = 0;

    // None of these is owned.
    virtual ITextResource* GetTextProvider() const = 0;
    virtual void SetTextProvider(ITextResource* texts) = 0;
    virtual ICustomValidatorFactory* GetCustomValidatorFactory() const = 0;
    virtual void SetCustomValidatorFactory(ICustomValidatorFactory* factory) = 0;
    virtual ICustomControlFactory* GetCustomControlFactory() const = 0;
    virtual void SetCustomControlFactory(ICustomControlFactory* factory) = 0;
};
