/*
 * Keeps a tree control and a map of records in step, where each record ties an item to a view and
 * to the state it shows. Selecting an item, by hand or through SelectView, comes back as a
 * reflected notification, and only that activates the view in the controller. States reach the
 * icons by one of two ways, depending on the icon mode: from outside through SetViewState, or
 * computed from the views of each branch. The icon mapping turns a state into an index of the
 * image list, so Create makes that list before it fills the mapping.
 */
#include "uiframework/areas/NavigationArea.h"

#include "uiframework/IUIController.h"
#include "uiframework/ValueConversions.h"
#include "uiframework/views/IApplicationView.h"
#include "uiframework/XmlFunctions.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kIconSize = 16;
// Room for the five default icons; the list grows when more are added.
constexpr int kInitialImages = 5;
constexpr int kImagesAtATime = 2;

struct StateIcon
{
    ViewState state;
    IconId icon;
};

// Normal stands first so that it gets image 0, which is also the image that the mapping gives for
// a state it does not know.
constexpr StateIcon kDefaultIcons[] = {
    {ViewState::Normal, IconId::Normal},         {ViewState::NotAvailable, IconId::NotAvailable},
    {ViewState::Refreshing, IconId::Refreshing}, {ViewState::Modified, IconId::Modified},
    {ViewState::Error, IconId::Invalid},
};

// Corrects x only for a point that lies on no monitor, by moving it into the work area of the
// nearest one. If that area runs from 0 to 1920, an x of 1990 becomes 1920. A point on a monitor,
// or a failed query, gives x back unchanged.
LONG XOnScreen(POINT point)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (MonitorFromPoint(point, MONITOR_DEFAULTTONULL) != nullptr ||
        !GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return point.x;
    }
    return std::clamp(point.x, monitor.rcWork.left, monitor.rcWork.right);
}

} // namespace

CNavigationArea::~CNavigationArea()
{
    // Destroyed here and not in the base class, so that WM_DESTROY still reaches this class's
    // HandleMessage while the records exist.
    Destroy();
}

bool CNavigationArea::Create(HWND parent, DWORD style, DWORD exStyle)
{
    win::UseCommonControls(ICC_TREEVIEW_CLASSES);
    if (!Window::Create({.className = WC_TREEVIEWW, .parent = parent, .style = style, .exStyle = exStyle}))
        return false;
    // The list has to exist before ResetIcons, because AddIcon does nothing without it. The tree
    // itself gets the list only in SetIconMode.
    m_images.reset(ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, kInitialImages, kImagesAtATime));
    ResetIcons();
    return true;
}

HTREEITEM CNavigationArea::Relative(HTREEITEM item, UINT relation) const
{
    return reinterpret_cast<HTREEITEM>(win::Send(Handle(), TVM_GETNEXTITEM, relation, item));
}

std::vector<HTREEITEM> CNavigationArea::Children(HTREEITEM item) const
{
    // The handles are collected before the caller acts on them, so DeleteChildren can delete items
    // while it walks through the result.
    std::vector<HTREEITEM> children;
    const bool isRoot = item == nullptr || item == TVI_ROOT;
    for (HTREEITEM child = isRoot ? GetRootItem() : Relative(item, TVGN_CHILD); child != nullptr;
         child = Relative(child, TVGN_NEXT)) {
        children.push_back(child);
    }
    return children;
}

HTREEITEM CNavigationArea::GetRootItem() const
{
    return Relative(nullptr, TVGN_ROOT);
}

HTREEITEM CNavigationArea::GetSelectedItem() const
{
    return Relative(nullptr, TVGN_CARET);
}

void CNavigationArea::SelectItem(HTREEITEM item)
{
    // Sending null would clear the selection; here it leaves the selection as it is.
    if (item != nullptr)
        win::Send(Handle(), TVM_SELECTITEM, TVGN_CARET, item);
}

TreeItemInfo* CNavigationArea::AddItem(ViewId viewId, const std::wstring& label, HTREEITEM parent,
                                       HTREEITEM insertAfter)
{
    TVINSERTSTRUCTW insertion{};
    insertion.hParent = parent;
    insertion.hInsertAfter = insertAfter;
    insertion.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insertion.item.pszText = const_cast<wchar_t*>(label.c_str());
    insertion.item.iImage = m_iconMapping.Lookup(ViewState::Normal);
    insertion.item.iSelectedImage = insertion.item.iImage;
    const auto item = reinterpret_cast<HTREEITEM>(win::Send(Handle(), TVM_INSERTITEMW, 0, &insertion));
    if (item == nullptr)
        return nullptr;
    // The handle is the key, so the record can be made only after the insertion. A std::map does
    // not move its elements, and so the address stored in the item and returned to the caller
    // holds until the record is erased.
    TreeItemInfo& info = m_items[item] = {.viewId = viewId, .item = item};

    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    data.lParam = reinterpret_cast<LPARAM>(&info);
    win::Send(Handle(), TVM_SETITEMW, 0, &data);
    return &info;
}

bool CNavigationArea::DeleteItem(HTREEITEM item)
{
    if (!m_items.contains(item) || !Children(item).empty())
        return false;
    // With the record gone first, a notification during the deletion no longer finds this item. If
    // the tree selects another item instead, that one still has its record and its view is
    // activated.
    m_items.erase(item);
    win::Send(Handle(), TVM_DELETEITEM, 0, item);
    return true;
}

void CNavigationArea::DeleteChildren(HTREEITEM item)
{
    for (const HTREEITEM child : Children(item)) {
        // The deepest items go first, because DeleteItem refuses an item that still has children.
        DeleteChildren(child);
        DeleteItem(child);
    }
}

void CNavigationArea::DeleteAllItems()
{
    // The records go first, so that the selection's wandering over the remaining items activates no view.
    m_items.clear();
    win::Send(Handle(), TVM_DELETEITEM, 0, TVI_ROOT);
}

TreeItemInfo* CNavigationArea::FindItemByTag(std::wstring_view tag)
{
    // The map is ordered by handle, not by position in the tree, so with equal tags it is not
    // certain that the topmost item is found. Items whose tag was never set match an empty tag.
    const auto found = std::ranges::find_if(m_items, [&](const auto& entry) { return entry.second.tag == tag; });
    return found != m_items.end() ? &found->second : nullptr;
}

HTREEITEM CNavigationArea::FindItemByViewId(ViewId viewId) const
{
    const auto found = std::ranges::find_if(m_items, [&](const auto& entry) { return entry.second.viewId == viewId; });
    return found != m_items.end() ? found->first : nullptr;
}

TreeItemInfo* CNavigationArea::GetItemInfo(HTREEITEM item)
{
    const auto found = m_items.find(item);
    return found != m_items.end() ? &found->second : nullptr;
}

bool CNavigationArea::SelectView(ViewId viewId)
{
    // True means that the view has an item, not that it was activated. An item that is already
    // selected causes no selection change, so its view is not activated again.
    const HTREEITEM item = FindItemByViewId(viewId);
    SelectItem(item);
    return item != nullptr;
}

void CNavigationArea::ExpandAll()
{
    ExpandBranches(nullptr, TVE_EXPAND);
    // Opening the branches above the selected item can push it out of sight.
    if (const HTREEITEM selected = GetSelectedItem())
        win::Send(Handle(), TVM_ENSUREVISIBLE, 0, selected);
}

void CNavigationArea::CollapseAll()
{
    ExpandBranches(nullptr, TVE_COLLAPSE);
}

void CNavigationArea::ExpandBranches(HTREEITEM parent, UINT action)
{
    for (const HTREEITEM item : Children(parent)) {
        win::Send(Handle(), TVM_EXPAND, action, item);
        ExpandBranches(item, action);
    }
}

void CNavigationArea::SetIconMode(IconMode mode)
{
    // Setting the present mode again changes nothing, not even the icons.
    if (std::exchange(m_iconMode, mode) == mode)
        return;
    const bool showsIcons = mode == IconMode::SetFromOutside || mode == IconMode::BranchState;
    win::Send(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, showsIcons ? m_images.get() : nullptr);
    if (mode == IconMode::BranchState) {
        UpdateAllBranches();
    } else if (mode != IconMode::None) {
        // States shown in the mode before are wiped, since from now on only SetViewState supplies
        // them.
        for (const auto& [item, info] : m_items)
            ShowState(item, ViewState::Normal);
    }
}

void CNavigationArea::ShowViewState(ViewId viewId)
{
    if (m_iconMode != IconMode::BranchState)
        return;
    HTREEITEM top = FindItemByViewId(viewId);
    if (top == nullptr) {
        // Without an item for the view there is no branch to start from, so the whole tree is
        // computed.
        UpdateAllBranches();
        return;
    }
    // Every ancestor shows the highest state below it, so a change deep in the branch can alter
    // each item up to the top.
    while (const HTREEITEM parent = Relative(top, TVGN_PARENT))
        top = parent;
    UpdateBranch(top);
}

void CNavigationArea::UpdateAllBranches()
{
    for (const HTREEITEM item : Children(nullptr))
        UpdateBranch(item);
}

ViewState CNavigationArea::UpdateBranch(HTREEITEM item)
{
    // An item without a record or a view counts as normal, but its children are still visited.
    const TreeItemInfo* info = GetItemInfo(item);
    const IApplicationView* view = info && m_controller ? m_controller->GetView(info->viewId) : nullptr;
    ViewState state = view != nullptr ? view->GetViewState() : ViewState::Normal;
    // The children are settled first and hand their result up. If the states rank 0 for the item
    // and 1 and 2 for its children, the children show 1 and 2 and the item shows 2. This relies on
    // the order of the values in ViewState.
    for (const HTREEITEM child : Children(item))
        state = std::max(state, UpdateBranch(child));
    ShowState(item, state);
    return state;
}

void CNavigationArea::SetViewState(ViewId viewId, ViewState state)
{
    if (m_iconMode != IconMode::SetFromOutside)
        return;
    // Several items may stand for one view, and all of them get the state.
    for (const auto& [item, info] : m_items) {
        if (info.viewId == viewId)
            ShowState(item, state);
    }
}

void CNavigationArea::ShowState(HTREEITEM item, ViewState state)
{
    // The state is also kept in the record, because GetHighestState reads it there.
    if (TreeItemInfo* info = GetItemInfo(item))
        info->state = state;
    TVITEMW images{};
    images.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    images.hItem = item;
    images.iImage = m_iconMapping.Lookup(state);
    // Using one image for both keeps the icon from changing when the item is selected.
    images.iSelectedImage = images.iImage;
    win::Send(Handle(), TVM_SETITEMW, 0, &images);
}

void CNavigationArea::UpdateFromXml(const std::wstring& text)
{
    const CXmlDocument document = LoadXmlDocumentFromString(text);
    if (!document)
        return;
    for (const CXmlNode& element : document.SelectAll(L"//ApplicationView")) {
        try {
            SetViewState(static_cast<ViewId>(TextToULong(element.Attribute(L"viewID"))),
                         static_cast<ViewState>(TextToULong(element.Attribute(L"state"))));
        } catch (const std::exception&) {
            // An element that does not convert says nothing about the others.
        }
    }
}

ViewState CNavigationArea::GetHighestState() const
{
    ViewState highest = ViewState::Normal;
    // In IconMode::BranchState a top-level item already carries the highest state of its branch,
    // so the levels below need no visit.
    for (const HTREEITEM item : Children(nullptr)) {
        if (const auto found = m_items.find(item); found != m_items.end())
            highest = std::max(highest, found->second.state);
    }
    return highest;
}

void CNavigationArea::ResetIcons()
{
    // The mapping holds indexes into the list, so both are emptied together. The first icon added
    // to the empty list then becomes image 0.
    ImageList_RemoveAll(m_images.get());
    m_iconMapping.Clear();
    for (const auto& [state, icon] : kDefaultIcons)
        AddIcon(state, icon);
}

void CNavigationArea::AddIcon(ViewState state, IconId icon)
{
    const HICON handle = GetResourceIcon(icon);
    if (handle == nullptr || !m_images)
        return;
    constexpr int kAppend = -1;
    // The normal icon replaces image 0 in place, and other states are appended. If all five
    // defaults load, they take 0 to 4; a new icon for Error then becomes image 5 and the mapping
    // points there. The image list copies the icon, so the handle is not kept.
    const bool replacesFirst = state == ViewState::Normal && ImageList_GetImageCount(m_images.get()) > 0;
    m_iconMapping.Add(state, ImageList_ReplaceIcon(m_images.get(), replacesFirst ? 0 : kAppend, handle));
    win::RepaintAll(Handle());
}

void CNavigationArea::SetContextMenu(std::unique_ptr<INavigationContextMenu> menu)
{
    m_contextMenu = std::move(menu);
}

win::Result CNavigationArea::HandleMessage(const win::Message& message)
{
    if (message.IsReflectedNotify(TVN_SELCHANGEDW)) {
        OnSelectionChanged(message.Data<NMTREEVIEWW>().itemNew.hItem);
        return 0;
    }
    if (message.IsReflectedNotify(NM_RCLICK)) {
        OnRightClick();
        // A nonzero answer stops the tree's own handling of the right click.
        return TRUE;
    }
    switch (message.id) {
    case WM_COMMAND:
        // These two are what the dialog manager makes of Enter and Escape in the tree.
        if (message.CommandId() != IDOK && message.CommandId() != IDCANCEL)
            RunMenuCommand(message.CommandId());
        return 0;
    case WM_HELP:
        if (m_controller != nullptr)
            m_controller->OnHelp(kHelpFromNavigationArea, message.Data<HELPINFO>().dwContextId);
        return TRUE;
    case WM_USER:
        // The dialog manager asks the tree for its default button (DM_GETDEFID); this answer names none.
        return 1;
    case WM_DESTROY:
        // With no records left, a selection change while the tree is torn down activates nothing.
        // The mode goes back to None because a tree created later starts without an image list,
        // and SetIconMode would skip a mode that seemed to be set already.
        m_items.clear();
        m_iconMode = IconMode::None;
        return win::kUnhandled;
    default:
        return win::kUnhandled;
    }
}

void CNavigationArea::OnSelectionChanged(HTREEITEM item)
{
    // There is no record when the selection becomes empty, and then the active view stays.
    const TreeItemInfo* info = GetItemInfo(item);
    if (info != nullptr && m_controller != nullptr)
        m_controller->ActivateView(info->viewId);
}

void CNavigationArea::OnRightClick()
{
    const POINT position = win::MessagePosition();
    TVHITTESTINFO hit{};
    hit.pt = position;
    // The hit test needs client coordinates while the menu needs screen coordinates, hence the two
    // copies of the point.
    ScreenToClient(Handle(), &hit.pt);

    // Selecting the item activates its view at once, and that code, like anything that runs while
    // the menu is open, may destroy this area. The members are touched again only after this token
    // shows that the object still exists.
    const auto lifetime = Lifetime();
    // The selection comes before the menu, so that a command finds the clicked item selected. A
    // click beside the items leaves the selection alone.
    SelectItem(reinterpret_cast<HTREEITEM>(win::Send(Handle(), TVM_HITTEST, 0, &hit)));
    if (lifetime.expired() || !m_contextMenu || position.x < 0 || position.y < 0)
        return;
    // With TPM_RETURNCMD the chosen command comes back as the result and no WM_COMMAND is sent; 0
    // means that nothing was chosen.
    const UINT chosen = TrackPopupMenu(m_contextMenu->GetMenu(), TPM_RIGHTBUTTON | TPM_RETURNCMD, XOnScreen(position),
                                       position.y, 0, Handle(), nullptr);
    if (chosen != 0 && !lifetime.expired())
        RunMenuCommand(chosen);
}

void CNavigationArea::RunMenuCommand(UINT commandId)
{
    if (m_contextMenu)
        m_contextMenu->OnCommand(commandId, 0);
}
