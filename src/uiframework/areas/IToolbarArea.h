#pragma once

#include "uiframework/Ids.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

enum class ToolbarButtonType
{
    Checked = 0,
    Unchecked = 1,
    Push = 2,
    DisabledPush = 3,
};

// The toolbar of a control. A button's text is its tooltip, and a click reaches the edit model as a CActionEvent.
// A button whose picture cannot be had is not added; black is transparent in a bitmap.
class IToolbarArea
{
public:
    virtual ~IToolbarArea() = default;

    virtual void AddIconButton(ActionId id, HICON icon, ToolbarButtonType type, const std::wstring& text) = 0;
    virtual void AddResourceButton(ActionId id, UINT bitmapId, ToolbarButtonType type, const std::wstring& text) = 0;
    virtual void AddFileButton(ActionId id, const std::wstring& bitmapPath, ToolbarButtonType type,
                               const std::wstring& text) = 0;
    virtual void RemoveButton(ActionId id) = 0;
    virtual void EnableButton(ActionId id, bool enable) = 0;
    virtual void AddSeparator() = 0;
    virtual void GetToolTipText(ActionId id, NMTTDISPINFOW& request) = 0;
};
