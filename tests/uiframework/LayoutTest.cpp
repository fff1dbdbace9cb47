/*
 * Tests what a layout description does to views: where layout managers place controls, what
 * happens to repeated ids, how wide labels become and how tooltips are kept. The fixture registers
 * its blocks with the model and opens an empty layout, then each test loads its own views. Blocks
 * are simple controls that are looked up by tag afterwards, so the tests can read the position and
 * label width they were given.
 */
#include "tests/support/FrameworkFixture.h"
#include "tests/uiframework/Block.h"
#include "uiframework/layout/ILayoutManager.h"
#include "uiframework/views/ApplicationViewBase.h"
#include "uiframework/XmlFunctions.h"

namespace {

class LayoutTest : public test::FrameworkFixture
{
protected:
    void SetUp() override
    {
        // The blocks must be registered before a description with Block elements is loaded. The
        // model gets just the address; the fixture owns them.
        model.customControls = &blocks;
        Open(L"");
    }

    void Load(const std::wstring& views)
    {
        Controller().LoadLayoutDescription(L"<ApplicationArea>" + views + L"</ApplicationArea>");
    }
    // The result of GetView is dereferenced unchecked, so the id must belong to a loaded view.
    // Tests that expect no view ask the controller instead.
    CApplicationViewBase& View(ViewId id) { return *static_cast<CApplicationViewBase*>(Controller().GetView(id)); }

    test::Blocks blocks;
};

TEST_F(LayoutTest, OneColumnPutsNeighboursOfAGroupInOneRow)
{
    Load(LR"(<GenericView layoutManager='SingleColumnLayout'>
        <Block tag='a' x='300'/> <!-- not a control --> <Unknown/>
        <Block tag='b' group='5' h='32'/> <Block tag='c' group='5' w='50'/>
        <Block tag='d'/> <Block tag='e' group='5'/> <Block tag='f' group='6'/>
    </GenericView>)");
    // Blocks are 100 by 24 unless told otherwise, with gaps of 8. So c starts at 8 + 100 + 8 =
    // 116, and d at 40 + 32 + 8 = 80, below the taller b. Block e has the group of b and c but
    // gets its own row because d stands between them. The x of a is ignored.
    const std::pair<const wchar_t*, POINT> kPlaces[] = {{L"a", {8, 8}},  {L"b", {8, 40}},  {L"c", {116, 40}},
                                                        {L"d", {8, 80}}, {L"e", {8, 112}}, {L"f", {8, 144}}};
    for (const auto& [tag, place] : kPlaces) {
        EXPECT_EQ(blocks[tag].GetPosition(), place);
    }
    // The extent ends at the outermost edges without a margin: 116 + 50 = 166 and 144 + 24 = 168.
    EXPECT_EQ(test::ScrollExtent(ViewWindow(0)), (SIZE{166, 168}));
}

TEST_F(LayoutTest, TheDefaultLayoutMovesNothingAndOnlyGrows)
{
    Load(L"<GenericView><Block tag='a' x='30' y='200'/><Block tag='b' x='90'/></GenericView>");
    EXPECT_EQ(blocks[L"a"].GetPosition(), (POINT{30, 200}));
    // The block now reaches 200 + 100 = 300 to the right, so the width grows. The height would
    // shrink to 24 but keeps the earlier 200 + 24 = 224.
    blocks[L"a"].MoveTo(200, 0);
    View(0).GetLayoutManager()->Arrange();
    EXPECT_EQ(test::ScrollExtent(ViewWindow(0)), (SIZE{300, 224}));
}

TEST_F(LayoutTest, TheExtensionsAreUnknownHere)
{
    Load(L"<TabbedContainer viewId='1'/><GenericView viewId='2' layoutManager='DoubleColumnLayout'/>");
    EXPECT_EQ(Controller().GetView(1), nullptr);
    // An unknown layout manager still gives a view, just without a manager, while the unknown
    // container gives no view at all.
    EXPECT_EQ(View(2).GetLayoutManager(), nullptr);
}

TEST_F(LayoutTest, ALaterViewReplacesOneOfItsIdButAControlDoesNot)
{
    Load(LR"(<GenericView viewId='7'><Block tag='old'/></GenericView>
             <GenericView viewId='7' helpContextId='42'>
                 <Block id='2' tag='b &amp; c'/><Block id='1' tag='a'/><Block id='2' tag='twice'/>
             </GenericView>)");
    // Two windows are left, for a and for the first block with id 2. The replaced view took its
    // block along, and the second block with id 2 was dropped.
    EXPECT_EQ(test::WindowsOfClass(control->Handle(), WC_BUTTONW).size(), 2u);
    EXPECT_EQ(blocks[L"a"].viewId, 7);
    EXPECT_EQ(GetWindowContextHelpId(ViewWindow(7)), 42u);
    // Control data lists the controls by id, not in document order, and the ampersand survives the
    // way out and back in.
    EXPECT_THAT(
        LoadXmlDocumentFromString(View(7).GetControlData()).SelectValues(L"/ListOfControls[@id='7']/Control/@tag"),
        testing::ElementsAre(L"a", L"b & c"));
}

TEST_F(LayoutTest, AutoSizedLabelsHoldForOneViewAlsoWhenTheNextFails)
{
    EXPECT_THROW(Load(LR"(
        <GenericView viewId='1' autoSizeLables='true'><Block tag='a' label='i'/><Block label='Wide label'/></GenericView>
        <GenericView viewId='2'><Block tag='b'/></GenericView>
        <GenericView viewId='3' autoSizeLables='1'><Block label='i' w='no number'/></GenericView>)"),
                 std::exception);
    // The narrow label i gets the width of the widest label in its view, so the inputs line up.
    EXPECT_EQ(blocks[L"a"].labelWidth, win::TextExtent(ViewWindow(1), L"Wide label").cx);
    EXPECT_EQ(blocks[L"b"].labelWidth, 160);
    // The column width is shared between views, so it has to return to 160 even though the third
    // view threw while it was being built.
    EXPECT_EQ(GetLabelColumnWidth(), 160);
    EXPECT_EQ(Controller().GetView(3), nullptr);
}

TEST_F(LayoutTest, AWindowHasOneToolTipAtATime)
{
    Load(L"<GenericView><Block tag='a'/></GenericView>");
    const HWND window = blocks[L"a"].Window();
    View(0).SetToolTip(window, L"first");
    // A second text for the same window replaces the first instead of adding a tool, and a null
    // window adds nothing, so the count stays at 1.
    View(0).SetToolTip(window, L"second");
    View(0).SetToolTip(nullptr, L"nowhere");
    EXPECT_EQ(win::Send(View(0).GetToolTipWindow(), TTM_GETTOOLCOUNT), 1);
    EXPECT_EQ(test::ToolTipText(View(0).GetToolTipWindow(), window), L"second");
    View(0).RemoveToolTip(window);
    EXPECT_EQ(win::Send(View(0).GetToolTipWindow(), TTM_GETTOOLCOUNT), 0);
}

} // namespace
