/*
 * Checks where the extended layouts put their contents and which page of a tabbed container is
 * shown, fed and reported. Load hands view elements to the controller, and the tests look up the
 * windows of Block elements in blocks by tag. Layout tests read window rectangles; tab tests
 * mostly read the model's log, which TakeLog empties.
 */
#include "commlogview/extensions/ExtendedVocabulary.h"
#include "commlogview/extensions/GenericTabbedApplicationView.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/uiframework/Block.h"
#include "uiframework/layout/ILayoutManager.h"
#include "uiframework/views/ApplicationViewBase.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kTabs[] = LR"(
    <TabbedContainer viewId='1'>
        <GenericView viewId='11' label='Process' layoutManager='SingleColumnLayout'><Block tag='a'/></GenericView>
        <GenericView viewId='12' layoutManager='DoubleColumnLayout' verticalDivider='1'>
            <Block tag='b'/><Block tag='c' column='1' newRow='0'/><Block tag='d' h='400'/>
        </GenericView>
    </TabbedContainer>
    <TabbedContainer viewId='2'/>)";

class ExtendedLayoutTest : public test::FrameworkFixture
{
protected:
    ExtendedLayoutTest() : FrameworkFixture(CExtendedVocabulary::GetInstance())
    {
        model.customControls = &blocks;
        Open(L"");
    }

    void Load(const std::wstring& views)
    {
        Controller().LoadLayoutDescription(L"<ApplicationArea>" + views + L"</ApplicationArea>");
    }

    HWND TabStrip() { return test::WindowOfClass(ViewWindow(1), WC_TABCONTROLW); }

    // Unlike a click, this leaves the keyboard focus where it is.
    void SelectTab(int index) { win::Send(TabStrip(), TCM_SETCURFOCUS, index); }

    test::Blocks blocks;
};

TEST_F(ExtendedLayoutTest, TabsShowOnePageAndReportIt)
{
    Load(kTabs);
    Controller().ActivateView(2);
    Controller().ActivateView(1);
    // The page reports before its container: activating view 1 brings in its front page 11 as
    // well.
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"activated 2", L"activated 11", L"activated 1"));
    EXPECT_TRUE(IsWindowVisible(blocks[L"a"].Window()));
    EXPECT_FALSE(IsWindowVisible(blocks[L"b"].Window()));

    SetFocus(blocks[L"a"].Window());
    SelectTab(1);
    EXPECT_EQ(GetFocus(), blocks[L"b"].Window());
    SelectTab(1);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"activated 12"));
    EXPECT_FALSE(IsWindowVisible(blocks[L"a"].Window()));

    wchar_t title[20] = {};
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = title;
    tab.cchTextMax = std::size(title);
    win::Send(TabStrip(), TCM_GETITEMW, 1, &tab);
    // Page 12 has no label, so its tab shows the element name instead.
    EXPECT_STREQ(title, L"GenericView");

    win::Move(host.get(), {0, 0, 700, 450});
    RECT firstTab{};
    win::Send(TabStrip(), TCM_GETITEMRECT, 0, &firstTab);
    const RECT client = win::ClientRect(ViewWindow(1));
    EXPECT_EQ(win::RectInParent(GetParent(blocks[L"b"].Window())),
              (RECT{3, win::Height(firstTab) + 5, client.right - 3, client.bottom - 3}));
    test::KeepScreenshot(host.get(), L"framework-tabs");
}

TEST_F(ExtendedLayoutTest, ThePageLeavesRoomOnTheSideOfTheTabs)
{
    CGenericTabbedApplicationView handler;
    const HWND parent = Controller().GetSplitterWindow();
    // TCS_RIGHT has the same value as TCS_BOTTOM and means the right side when combined with
    // TCS_VERTICAL. TCS_VERTICAL in turn needs TCS_MULTILINE.
    for (const DWORD side : {TCS_BOTTOM, TCS_VERTICAL, TCS_VERTICAL | TCS_RIGHT}) {
        CTabbedControl tabs(handler);
        ASSERT_TRUE(tabs.Create(parent, WS_CHILD | WS_VISIBLE | TCS_MULTILINE | side));
        auto page = std::make_unique<CGenericTabbedPage>();
        page->Create(parent);
        tabs.AddPage(L"Process", std::move(page));
        // With the control at the origin, the tab's client coordinates and the page's parent
        // coordinates can be compared directly.
        win::Move(tabs.Handle(), {0, 0, 300, 200});

        RECT tab{};
        win::Send(tabs.Handle(), TCM_GETITEMRECT, 0, &tab);
        const RECT shown = win::RectInParent(tabs.CurrentPage()->GetWindowHandle());
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &tab, &shown)) << side;
        // The tabs take their thickness plus 5 on one side; the other sides take 3. With bottom
        // tabs 20 high the page is 297 - 3 = 294 wide and 197 - 25 = 172 high.
        const SIZE band = side == TCS_BOTTOM ? SIZE{3, win::Height(tab) + 5} : SIZE{win::Width(tab) + 5, 3};
        EXPECT_EQ((SIZE{win::Width(shown), win::Height(shown)}), (SIZE{297 - band.cx, 197 - band.cy})) << side;
    }
}

TEST_F(ExtendedLayoutTest, DataReachesThePageInFrontAndRefreshesReachAll)
{
    Load(kTabs);
    Controller().SetControlData(1, L"<Data><ControlData tag='a' state='1'/><ControlData tag='b' state='4'/></Data>");
    // Page 12 is behind, so the value for b is not applied, though the data names it.
    EXPECT_EQ(blocks[L"b"].GetState(), ControlState::Normal);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"state of 11"));

    Controller().ActivateView(1);
    SelectTab(1);
    EXPECT_EQ(Controller().GetView(1)->GetViewState(), ViewState::Modified);
    // The container answers with the data of the page now in front, while the refresh below also
    // reaches block a on the page behind.
    EXPECT_THAT(Controller().GetView(1)->GetControlData(), testing::HasSubstr(L"id=\"12\""));
    Controller().RefreshAllViews();
    EXPECT_EQ(blocks[L"a"].refreshes, 1);
}

TEST_F(ExtendedLayoutTest, AContainerThatFailsLeavesNothingBehind)
{
    // The first page is valid and the second throws on 'bad'. No page window may remain, and the
    // label column width must read 160 afterwards.
    EXPECT_THROW(Load(LR"(<TabbedContainer viewId='1' autoSizeLables='1'>
                              <GenericView label='Good'><Block/></GenericView><GenericView autoSizeLables='bad'/>
                          </TabbedContainer>)"),
                 std::exception);
    EXPECT_THAT(test::WindowsOfClass(Controller().GetSplitterWindow(), L"#32770"), IsEmpty());
    EXPECT_EQ(GetLabelColumnWidth(), 160);
}

TEST_F(ExtendedLayoutTest, TwoColumnsFillRowByRow)
{
    Load(LR"(<GenericView layoutManager='DoubleColumnLayout' verticalDivider='yes'>
        <Block tag='a' w='120'/> <Block tag='b' column='1' newRow='0' h='60' w='150'/> <Block tag='c' newRow='0'/>
        <Block tag='d' column='-1'/> <Block tag='e'/>
    </GenericView>)");
    static_cast<CApplicationViewBase*>(Controller().GetView(0))->GetLayoutManager()->Arrange();

    // Blocks without h are 24 high with gaps of 8, so c stands at 8 + 24 + 8 = 40 under a. A new
    // row starts below the taller column: b ends at 68, which puts d at 76, and e follows at 76 +
    // 24 + 8 = 108. Column '-1' counts as the right one.
    const std::pair<const wchar_t*, POINT> kPlaces[] = {
        {L"a", {8, 8}}, {L"b", {160, 8}}, {L"c", {8, 40}}, {L"d", {160, 76}}, {L"e", {8, 108}}};
    for (const auto& [tag, place] : kPlaces) {
        EXPECT_EQ(blocks[tag].GetPosition(), place);
    }
    const std::vector<HWND> dividers = test::WindowsOfClass(ViewWindow(0), WC_STATICW);
    ASSERT_EQ(dividers.size(), 1u);
    const RECT line = win::RectInParent(dividers.front());
    // Block a ends at 8 + 120 = 128; the line stands 16 further on, and the second column 16 after
    // that, at 160.
    EXPECT_EQ((POINT{line.left, line.top}), (POINT{144, 8}));
    EXPECT_NEAR(line.bottom, 140, 2); // an etched static adds its edge
    // The right edge of b, 160 + 150, and the end of e plus the gap, 108 + 24 + 8.
    EXPECT_EQ(test::ScrollExtent(ViewWindow(0)), (SIZE{310, 140}));

    Load(L"<GenericView layoutManager='DoubleColumnLayout'><Block/></GenericView>");
    EXPECT_THAT(test::WindowsOfClass(ViewWindow(0), WC_STATICW), IsEmpty());
}

} // namespace
