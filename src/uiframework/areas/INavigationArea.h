#pragma once

#include "uiframework/IconCache.h"
#include "uiframework/Ids.h"
#include "uiframework/views/ViewState.h"

#include <commctrl.h>

#include <memory>
#include <string>

// The record of one tree item. It is the navigation area's and goes with the item.
struct TreeItemInfo
{
    ViewId viewId = 0;
    HTREEITEM item = nullptr;
    ViewState state = ViewState::Normal;
    std::wstring tag = {};
};

enum class IconMode
{
    None = 0,
    SetFromOutside = 1, // each item shows the state that UpdateFromXml gave its view
    BranchState = 2,    // each item shows the highest state of the views in its branch
};

// The menu that a right click on the tree shows.
class INavigationContextMenu
{
public:
    virtual ~INavigationContextMenu() = default;

    virtual HMENU GetMenu() const = 0;
    virtual void OnCommand(UINT commandId, LPARAM parameter) = 0;
};

// The tree beside the views. Each item stands for a view, and selecting it activates that view.
class INavigationArea
{
public:
    virtual ~INavigationArea() = default;

    // Null when the tree refuses the item.
    virtual TreeItemInfo* AddItem(ViewId viewId, const std::wstring& label, HTREEITEM parent = TVI_ROOT,
                                  HTREEITEM insertAfter = TVI_LAST) = 0;
    // Refuses an item that has children.
    virtual bool DeleteItem(HTREEITEM item) = 0;
    virtual void DeleteChildren(HTREEITEM item) = 0;
    virtual void DeleteAllItems() = 0;

    // Null when there is none.
    virtual TreeItemInfo* FindItemByTag(std::wstring_view tag) = 0;
    virtual HTREEITEM FindItemByViewId(ViewId viewId) const = 0;
    virtual TreeItemInfo* GetItemInfo(HTREEITEM item) = 0;

    virtual bool SelectView(ViewId viewId) = 0;
    virtual void ExpandAll() = 0;
    virtual void CollapseAll() = 0;

    virtual void SetIconMode(IconMode mode) = 0;
    virtual void ShowViewState(ViewId viewId) = 0;
    // Takes the attributes viewID and state of every ApplicationView element.
    virtual void UpdateFromXml(const std::wstring& text) = 0;
    virtual ViewState GetHighestState() const = 0;
    virtual void ResetIcons() = 0;
    virtual void AddIcon(ViewState state, IconId icon) = 0;

    virtual void SetContextMenu(std::unique_ptr<INavigationContextMenu> menu) = 0;
};
