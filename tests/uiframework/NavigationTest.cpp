/*
 * Tests the navigation tree and its ties to the views. Entries name the view they stand for:
 * selecting one activates that view, and the states of a view's controls travel up to its entry
 * and on to the parent entry. The model logs activations and state changes, and TakeLog hands the
 * log over and empties it, so a test can check one step at a time. Other tests cover reloading,
 * deletion, icons, the context menu and the focus.
 */
#include "tests/support/FrameworkFixture.h"
#include "tests/uiframework/Block.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The odd ids are deliberate: ' 2abc' is read as 2 and 'abc' as 0, which means no view here. Two
// entries share view 1, so a state set for that view must reach both. The apostrophe in the second
// tag tests lookup with a character that also serves as a quote in XML.
constexpr wchar_t kLayout[] = LR"(<UILayoutDescription>
    <NavigationArea>
        <Entry tag='parent' assignedApplicationViewId='1'>
            <Entry tag='left' assignedApplicationViewId=' 2abc'/>
            <Entry tag='right' assignedApplicationViewId='3'><Entry tag='leaf' assignedApplicationViewId='abc'/></Entry>
        </Entry>
        <Entry tag='again' assignedApplicationViewId='1'/>
    </NavigationArea>
    <ApplicationArea>
        <GenericView viewId='1'/>
        <GenericView viewId='2'><Block tag='a'/><Block tag="it's"/></GenericView>
        <GenericView viewId='3'><Block tag='c'/></GenericView>
    </ApplicationArea>
</UILayoutDescription>)";

class NavigationTest : public test::FrameworkFixture
{
protected:
    void SetUp() override
    {
        model.customControls = &blocks;
        Open(kLayout);
    }

    INavigationArea& Tree() { return *Controller().GetNavigationArea(); }
    HWND TreeWindow() { return test::WindowOfClass(control->Handle(), WC_TREEVIEWW); }
    // Dereferences the result of the search, so the tag must be in the tree. The deletion test
    // calls the area directly where it expects null.
    TreeItemInfo& Item(const wchar_t* tag) { return *Tree().FindItemByTag(tag); }

    // Asks the tree window itself, so the tests compare the icon on display and not just the state
    // kept in the item.
    int Image(const wchar_t* tag)
    {
        TVITEMW item{};
        item.mask = TVIF_IMAGE;
        item.hItem = Item(tag).item;
        win::Send(TreeWindow(), TVM_GETITEMW, 0, &item);
        return item.iImage;
    }

    test::Blocks blocks;
};

TEST_F(NavigationTest, SelectingAnItemActivatesItsView)
{
    EXPECT_EQ(Item(L"leaf").viewId, 0);
    EXPECT_TRUE(Tree().SelectView(2));
    EXPECT_FALSE(Tree().SelectView(9));
    // The refused view 9 left the selection on the entry left, so one step down reaches right and
    // its view 3. No entry for 9 appears in the log.
    test::PressKey(VK_DOWN);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"activated 2", L"activated 3"));
    EXPECT_TRUE(IsWindowVisible(ViewWindow(3)));
    EXPECT_FALSE(IsWindowVisible(ViewWindow(2)));
}

TEST_F(NavigationTest, ASecondDescriptionKeepsTheSelection)
{
    Tree().SelectView(3);
    const HWND replaced = ViewWindow(3);
    model.TakeLog();
    // The text breaks off inside an element. Such a description must be refused before it touches
    // the present views.
    Controller().LoadLayoutDescription(L"<NavigationArea><Entry");
    EXPECT_TRUE(IsWindow(replaced));

    Controller().LoadLayoutDescription(kLayout);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"activated 3"));
    // Five entries, not ten: the new tree replaces the old one. View 3 is activated again, but in
    // a new window with new blocks.
    EXPECT_EQ(win::Send(TreeWindow(), TVM_GETCOUNT), 5);
    EXPECT_FALSE(IsWindow(replaced));
    EXPECT_TRUE(IsWindowVisible(blocks[L"c"].Window()));
}

TEST_F(NavigationTest, OnlyLeavesCanBeDeleted)
{
    // The entry right still has a child, so it is refused. DeleteChildren below does take whole
    // branches, leaf included, which leaves parent as the last item.
    EXPECT_FALSE(Tree().DeleteItem(Item(L"right").item));
    EXPECT_TRUE(Tree().DeleteItem(Item(L"again").item));
    Tree().DeleteChildren(Item(L"parent").item);
    EXPECT_EQ(win::Send(TreeWindow(), TVM_GETCOUNT), 1);
    EXPECT_EQ(Tree().FindItemByTag(L"leaf"), nullptr);
    EXPECT_EQ(Tree().FindItemByViewId(2), nullptr);
}

TEST_F(NavigationTest, ControlStatesRiseThroughViewAndBranch)
{
    Tree().SetIconMode(IconMode::BranchState);
    // A view shows the highest state among its controls, and controls keep their state from one
    // step to the next. In the first step the tag a comes twice and its first entry counts, giving
    // 1, Modified. The other block then rises to 2 and 3, and at last 4 on a gives Error.
    const struct
    {
        const wchar_t* data;
        ViewState view;
    } kSteps[] = {
        {L"<ControlData tag='a' state='1'/><ControlData tag='a' state='4'/>", ViewState::Modified},
        {L"<ControlData tag=\"it's\" state='2'/>", ViewState::Refreshing},
        {L"<ControlData tag=\"it's\" state='3'/>", ViewState::NotAvailable},
        {L"<ControlData tag='a' state='4'/>", ViewState::Error},
    };
    for (const auto& step : kSteps) {
        Controller().SetControlData(2, std::wstring(L"<Data>") + step.data + L"</Data>");
        EXPECT_EQ(Item(L"left").state, step.view);
        EXPECT_EQ(Item(L"parent").state, step.view);
        // Two entries change with each step, but the model hears of the view just once.
        EXPECT_THAT(model.TakeLog(), ElementsAre(L"state of 2"));
    }
    // A state that is already set and a text that breaks off are both passed over without a
    // notice.
    Controller().SetControlData(2, L"<ControlData tag='a' state='4'/>");
    Controller().SetControlData(2, L"<ControlData tag='a' state='0'");
    EXPECT_THAT(model.TakeLog(), IsEmpty());
    EXPECT_EQ(Image(L"parent"), Image(L"left"));
    EXPECT_NE(Image(L"parent"), Image(L"again"));

    Controller().SetControlData(3, L"<ControlData tag='c' state='3'/>");
    // View 2 is still in Error. Across the tree NotAvailable ranks above it, the reverse of the
    // order among the controls of one view.
    EXPECT_EQ(Tree().GetHighestState(), ViewState::NotAvailable);
}

TEST_F(NavigationTest, StatesCanBeSetFromOutside)
{
    constexpr wchar_t kStates[] = LR"(<Views><ApplicationView viewID='2x' state='4'/><ApplicationView viewID='3'/>
                                            <ApplicationView viewID='1' state='3'/></Views>)";
    Tree().UpdateFromXml(kStates);
    EXPECT_EQ(Tree().GetHighestState(), ViewState::Normal);

    // The same text had no effect before this call: states from outside are taken over only in
    // this mode.
    Tree().SetIconMode(IconMode::SetFromOutside);
    Tree().UpdateFromXml(kStates);
    EXPECT_EQ(Item(L"parent").state, ViewState::Modified);
    EXPECT_EQ(Item(L"again").state, ViewState::Modified);
    EXPECT_EQ(Item(L"left").state, ViewState::Normal);

    // The icon of the normal state is replaced in place; any other is appended.
    const auto images = reinterpret_cast<HIMAGELIST>(win::Send(TreeWindow(), TVM_GETIMAGELIST, TVSIL_NORMAL));
    Tree().AddIcon(ViewState::Normal, IconId::DeviceOk);
    Tree().AddIcon(ViewState::Modified, IconId::Failure);
    Tree().UpdateFromXml(kStates);
    EXPECT_EQ(ImageList_GetImageCount(images), 6);
    // Five icons were there before. The replaced one adds none, and the appended one is the sixth,
    // so it has index 5.
    EXPECT_EQ(Image(L"again"), 5);
}

// Writes the chosen command ids to a vector of the test, because the tree takes ownership of the
// menu object. The vector must live for as long as commands can arrive.
class RecordingMenu final : public INavigationContextMenu
{
public:
    explicit RecordingMenu(std::vector<UINT>& commands) : m_commands(commands)
    {
        AppendMenuW(m_menu.get(), MF_STRING, 1, L"Collapse");
        AppendMenuW(m_menu.get(), MF_STRING, 2, L"Expand");
    }

    HMENU GetMenu() const override { return m_menu.get(); }
    void OnCommand(UINT commandId, LPARAM) override { m_commands.push_back(commandId); }

private:
    Unique<HMENU, DestroyMenu> m_menu{CreatePopupMenu()};
    std::vector<UINT>& m_commands;
};

TEST_F(NavigationTest, ARightClickSelectsTheItemAndOpensAMenuThatHasTheKeyboard)
{
    std::vector<UINT> commands;
    Tree().SetContextMenu(std::make_unique<RecordingMenu>(commands));
    // The entry left needs a visible row, since the tree reports no rectangle for an item in a
    // closed branch.
    Tree().ExpandAll();
    RECT row{};
    ASSERT_TRUE(TreeView_GetItemRect(TreeWindow(), Item(L"left").item, &row, TRUE));
    POINT point{row.left + 1, row.top + 1};
    ClientToScreen(TreeWindow(), &point);
    // The notification carries no coordinates, so the cursor itself has to be over the row that is
    // to be selected.
    SetCursorPos(point.x, point.y);
    PostMessageW(TreeWindow(), WM_NULL, 0, 0);
    test::PumpPending();

    // The menu runs its own message loop inside the Send below, so its keys must be waiting in the
    // queue beforehand. Two steps down and Enter choose the second item, which has id 2.
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageW(TreeWindow(), WM_KEYDOWN, key, 0);
    const NMHDR click{TreeWindow(), 0, NM_RCLICK};
    win::Send(GetParent(TreeWindow()), WM_NOTIFY, 0, &click);
    test::PumpPending();
    EXPECT_THAT(commands, ElementsAre(2));
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"activated 2"));

    // The commands have the numbers of IDOK and IDCANCEL.
    test::PressKey(VK_RETURN);
    test::PressKey(VK_ESCAPE);
    // Dialog keyboard handling turns Enter and Escape into WM_COMMAND with these ids. With the
    // menu closed they must not reach it, so the list keeps its single entry.
    EXPECT_THAT(commands, ElementsAre(2));
}

TEST_F(NavigationTest, TheFocusDoesNotStayOnWhatIsHidden)
{
    Controller().ActivateView(2);
    SetFocus(blocks[L"a"].Window());
    Controller().ActivateView(3);
    // The window that had the focus was hidden with view 2, so the focus moves to the block of the
    // view now shown.
    EXPECT_EQ(GetFocus(), blocks[L"c"].Window());

    Controller().HideNavigation(true);
    // Loading rebuilds the tree and selects again, which must not put the focus on a tree that is
    // hidden.
    Controller().LoadLayoutDescription(kLayout);
    EXPECT_NE(GetFocus(), TreeWindow());
}

} // namespace
