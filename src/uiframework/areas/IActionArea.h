#pragma once

#include "uiframework/Ids.h"

#include <windows.h>

#include <string>

enum class ActionGroup
{
    Right = 0,
    Left = 1,
};

// The row of buttons under the views. In each group they stand from left to right in the order added; a click reaches
// the edit model as a CActionEvent. An operation that can fail answers false, also for an id that is not in the row.
class IActionArea
{
public:
    virtual ~IActionArea() = default;

    virtual bool AddAction(ActionId id, const std::wstring& text, ActionGroup group) = 0;
    virtual bool AddActionSized(ActionId id, const std::wstring& text, ActionGroup group, const RECT& rect) = 0;
    virtual bool RemoveAction(ActionId id) = 0;
    virtual void RemoveAllActions() = 0;
    virtual void EnableAction(ActionId id, bool enable) = 0;
    virtual void EnableAllActions(bool enable) = 0;
    virtual bool SetActionText(const std::wstring& text, ActionId id) = 0;

    // The left end of the row shows a picture or a line of text, whichever was set last.
    virtual bool SetBitmapFile(const std::wstring& path) = 0;
    virtual bool SetInfoText(const std::wstring& text, const LOGFONTW& font, COLORREF color) = 0;
};
