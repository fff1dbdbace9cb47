#pragma once

#include "uiframework/Ids.h"
#include "uiframework/IInternalUpdateUI.h"
#include "uiframework/views/ViewState.h"

#include <windows.h>

class IUIController;

// One page of a control's screen, as the controller and the page's controls see it.
class IApplicationView : public IInternalUpdateUI
{
public:
    virtual ViewId GetViewId() const = 0;
    virtual HWND GetWindowHandle() const = 0;
    virtual void SetEventCallback(IUIController* controller) = 0;

    virtual bool IsActive() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

    // Gives each control the first ControlData element of the document that carries its tag.
    virtual void ApplyControlData(const std::wstring& data) = 0;
    // A ListOfControls document with the tags of the controls.
    virtual std::wstring GetControlData() const = 0;
    // The user's right to edit may have changed.
    virtual void RefreshControls() = 0;

    virtual void SetToolTip(HWND window, const std::wstring& text) = 0;
    virtual void RemoveToolTip(HWND window) = 0;

    // The state of that control has changed.
    virtual void UpdateViewState(ControlId controlId) = 0;
    virtual ViewState GetViewState() const = 0;
};
