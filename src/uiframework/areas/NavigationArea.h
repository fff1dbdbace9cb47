/*
 * Declares the tree window together with the data behind its items. The tree holds the handles and
 * draws, while the map holds what an item means, so items have to be added and deleted through
 * these methods for the two to agree. The icon mode decides which of the state methods have an
 * effect: SetViewState and ShowViewState each work in one mode only.
 */
#pragma once

#include "platform/window/Gdi.h"
#include "platform/window/Window.h"
#include "uiframework/areas/IconMapping.h"
#include "uiframework/areas/INavigationArea.h"
#include "uiframework/IInternalUpdateUI.h"

#include <map>
#include <vector>

class IUIController;

// The navigation tree of a control. Its notifications are reflected to it, and the icon cache is held meanwhile.
class CNavigationArea final : public win::Window, public IInternalUpdateUI, public INavigationArea
{
public:
    ~CNavigationArea() override;

    bool Create(HWND parent, DWORD style, DWORD exStyle);
    // The controller is not owned. While it is null, a selection activates no view and every view
    // counts as normal.
    void SetController(IUIController* controller) { m_controller = controller; }

    // Only in IconMode::SetFromOutside.
    void SetViewState(ViewId viewId, ViewState state);

    HTREEITEM GetRootItem() const;
    HTREEITEM GetSelectedItem() const;
    // Null is ignored. A real change also activates the view of the item.
    void SelectItem(HTREEITEM item);

    void UpdateUI(UpdateId, const std::wstring&) override {}

    TreeItemInfo* AddItem(ViewId viewId, const std::wstring& label, HTREEITEM parent = TVI_ROOT,
                          HTREEITEM insertAfter = TVI_LAST) override;
    bool DeleteItem(HTREEITEM item) override;
    void DeleteChildren(HTREEITEM item) override;
    void DeleteAllItems() override;
    TreeItemInfo* FindItemByTag(std::wstring_view tag) override;
    HTREEITEM FindItemByViewId(ViewId viewId) const override;
    TreeItemInfo* GetItemInfo(HTREEITEM item) override;
    bool SelectView(ViewId viewId) override;
    void ExpandAll() override;
    void CollapseAll() override;
    void SetIconMode(IconMode mode) override;
    void ShowViewState(ViewId viewId) override;
    void UpdateFromXml(const std::wstring& text) override;
    ViewState GetHighestState() const override;
    void ResetIcons() override;
    void AddIcon(ViewState state, IconId icon) override;
    void SetContextMenu(std::unique_ptr<INavigationContextMenu> menu) override;

private:
    win::Result HandleMessage(const win::Message& message) override;
    void OnSelectionChanged(HTREEITEM item);
    void OnRightClick();
    void RunMenuCommand(UINT commandId);

    HTREEITEM Relative(HTREEITEM item, UINT relation) const;
    std::vector<HTREEITEM> Children(HTREEITEM item) const; // of null: the top-level items
    void ExpandBranches(HTREEITEM parent, UINT action);
    void ShowState(HTREEITEM item, ViewState state);
    // Returns the highest state of the branch, which the caller needs for the item above.
    ViewState UpdateBranch(HTREEITEM item);
    void UpdateAllBranches();

    IUIController* m_controller = nullptr;
    // AddItem hands out the addresses of these records, so the container has to be one that does
    // not move its elements.
    std::map<HTREEITEM, TreeItemInfo> m_items;
    // Its indexes are valid only for the present content of m_images.
    CIconMapping m_iconMapping;
    IconMode m_iconMode = IconMode::None;
    // A tree control does not free the image list it is given, so the list is owned here. The
    // destructor destroys the window before this member goes.
    win::UniqueImageList m_images;
    std::unique_ptr<INavigationContextMenu> m_contextMenu;
};
