#pragma once

#include "uiframework/Ids.h"
#include "uiframework/layout/ILayoutItem.h"

#include <string>

class CXmlNode;

// The highest of a view's controls decides the view's state.
enum class ControlState
{
    Normal = 0,
    Modified = 1,
    Refreshing = 2,
    NotAvailable = 3,
    Error = 4,
};

// One control of a view. Its windows are children of the view's window, which reflects their notifications to them.
// They may be gone before the control is deleted.
class IFdtControl : public ILayoutItem
{
public:
    virtual void Create() = 0;
    // Leaves attached windows alone.
    virtual void Destroy() = 0;

    virtual void SetLabelText(const std::wstring& text) = 0;
    virtual std::wstring GetControlType() const = 0; // the name of the kind's layout element
    virtual ControlId GetControlId() const = 0;
    virtual const std::wstring& GetTag() const = 0;
    virtual void SetViewId(ViewId viewId) = 0;

    // Takes one ControlData element.
    virtual void ApplyControlData(const CXmlNode& element) = 0;
    virtual ControlState GetState() const = 0;

    // Decides anew whether the user may change the value.
    virtual void UpdateReadOnly() = 0;
    virtual bool IsEditable() const = 0;

    virtual void SetStateIcon(HWND window, HICON icon) = 0;
};
