/*
 * Measures, reads and operates a whole device screen. SetUp writes a picture file, puts its path
 * into kLayout, opens the host window and sends kData, so each test starts from the same screen.
 * The tests then check positions, states and the events of a walk through the page by keyboard.
 * The positions depend on one another: a taller control can move the rows below it.
 */
#include "commlogview/extensions/ExtendedVocabulary.h"
#include "platform/Text.h"
#include "platform/window/Gdi.h"
#include "tests/support/ControlsFixture.h"
#include "tests/support/TempFolder.h"
#include "uiframework/TextFunctions.h"
#include "uiframework/views/IApplicationView.h"

#include <fstream>

namespace {

using frame::WindowWithText;
using testing::ElementsAre;

// SetUp replaces {picture} with a path. column='x' lands in the right column just as column='1'
// does, and Damping with newRow='false' still goes below Tag, because Tag already takes that place
// in the left column.
constexpr wchar_t kLayout[] = LR"(
<UILayoutDescription>
  <NavigationArea>
    <Entry label='Device' assignedApplicationViewId='1'><Entry label='Notes' assignedApplicationViewId='2'/></Entry>
  </NavigationArea>
  <ApplicationArea enableIconTooltip='1'>
    <TabbedContainer viewId='1'>
      <GenericView viewId='11' label='Settings' layoutManager='DoubleColumnLayout' verticalDivider='1'>
        <FdtCaptionControl label='Measurement'/>
        <FdtCaptionControl label='Network'><Location column='1' newRow='0'/></FdtCaptionControl>
        <FdtPackedAsciiControl tag='tag' label='Tag' stringLength='8'/>
        <FdtIPAddressControl tag='host' label='Gateway address'><Location column='x' newRow='0'/></FdtIPAddressControl>
        <FdtTextControl tag='damping' label='Damping' unit='s'><Location newRow='false'/></FdtTextControl>
        <FdtOptionControl tag='master' label='Master'>
          <Location column='1' newRow='0'/><Choice caption='Primary' tag='p'/><Choice caption='Secondary' tag='s'/>
        </FdtOptionControl>
        <FdtTextControl tag='pressure' label='Pressure at the high side of the sensor' unit='mbar' enabled='0'/>
        <FdtComboBoxControl tag='curve' label='Transfer function'>
          <Location column='1' newRow='0'/><Choice caption='Linear' tag='l'/><Choice caption='Square root' tag='r'/>
        </FdtComboBoxControl>
        <FdtBitEnumeratedControl tag='alarms' label='Alarms'>
          <BitEnumerator value='1' label='Low'/><BitEnumerator value='2' label='High'/>
          <BitEnumerator value='4' label='Loop current saturated'/>
        </FdtBitEnumeratedControl>
        <FdtImageControl imagePath='{picture}'><Location column='1' newRow='0'/></FdtImageControl>
        <FdtStaticTextControl label='Changes take effect at the next download.'/>
        <FdtButtonControl tag='zero' label='Set zero' actionId='9'><Location column='1' newRow='0'/></FdtButtonControl>
      </GenericView>
      <GenericView viewId='12' label='Service' layoutManager='SingleColumnLayout' autoSizeLables='1'>
        <FdtTextControl tag='hours' label='Operating hours' unit='h'/>
        <FdtComboBoxControl label='Self test' enabled='0'/>
        <FdtIPAddressControl label='Service host' value='192.168.100.200' enabled='0'/>
        <FdtButtonControl label='Start' groupType='1'/><FdtButtonControl label='Stop' groupType='1' enabled='0'/>
      </GenericView>
    </TabbedContainer>
    <GenericView viewId='2'/>
  </ApplicationArea>
</UILayoutDescription>)";

// Alarms is a bit field: 5 = 1 + 4 checks Low and Loop current saturated. Master gets its state
// from the semantic error; Damping has no state attribute and stays Normal.
constexpr wchar_t kData[] = LR"(
<Data>
  <ControlData tag='tag' value='PT-101'/>
  <ControlData tag='host' value='192.168.100.200' modified='1'/>
  <ControlData tag='damping' value='0.4'><Validator type='numericRange_double' min='0' max='60'/></ControlData>
  <ControlData tag='master' value='s' semanticError='There is another secondary master.'/>
  <ControlData tag='pressure' value='1013.25' refreshing='1'/>
  <ControlData tag='curve' available='0'/>
  <ControlData tag='alarms' value='5' modified='1'/>
</Data>)";

constexpr SIZE kPictureSize = {48, 48};

// A blue square on a magenta ground.
void WritePicture(const std::filesystem::path& path)
{
    test::WriteBitmapFile(path.wstring(), kPictureSize, RGB(255, 0, 255));
    // RGBQUAD lists blue, green, red, so this is RGB(0, 80, 160). The line is 48 - 16 = 32 pixels
    // long.
    const std::vector<RGBQUAD> line(kPictureSize.cx - 16, RGBQUAD{160, 80, 0, 0});
    // Opening for reading as well keeps the file's contents; out alone would truncate it.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    for (int y = 8; y < kPictureSize.cy - 8; ++y) {
        // Pixels of 4 bytes need no row padding. The first write goes to 14 + 40 + (8 * 48 + 8) *
        // 4 = 1622. The square is centred, so it does not matter whether rows run up or down.
        file.seekp(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + (y * kPictureSize.cx + 8) * sizeof(RGBQUAD));
        file.write(reinterpret_cast<const char*>(line.data()), line.size() * sizeof(RGBQUAD));
    }
}

// One description with navigation, tabs, two columns and every kind of control.
class WholeScreenTest : public test::ControlsFixture
{
protected:
    WholeScreenTest() : ControlsFixture(CExtendedVocabulary::GetInstance()) {}

    void SetUp() override
    {
        const std::filesystem::path picture = folder.Path(L"picture.bmp");
        WritePicture(picture);
        // The path is escaped because an ampersand in it would break the XML.
        model.layout = text::ReplaceFirst(kLayout, L"{picture}", EscapeXml(picture.wstring()));
        model.dividerPosition = 120;
        Host();
        win::Move(host.get(), {0, 0, 1020, 500});
        com::Check(Init());
        Controller().SetControlData(kView, kData);
    }

    RECT PlaceOf(const wchar_t* text) { return win::RectInParent(WindowWithText(host.get(), text)); }

    test::TempFolder folder;
};

TEST_F(WholeScreenTest, EveryKindOfControlTakesItsPlace)
{
    constexpr int kRight = 440;
    // Across, measured from the column's edge, the label is 160 wide, the input starts at 186 and
    // the unit at 346; the right column starts at 8 + 400 + 32 = 440. Down, a new row starts 8
    // below the taller column: Secondary ends at 118, so Pressure stands at 126, although Damping
    // ends at 108.
    const std::pair<const wchar_t*, RECT> kPlaces[] = {
        {L"Measurement", win::MakeRect(8, 8, 400, 20)},
        {L"Network", win::MakeRect(kRight, 8, 400, 20)},
        {L"Tag", win::MakeRect(8, 36, 160, 32)},
        {L"PT-101", win::MakeRect(194, 36, 150, 24)},
        {L"Gateway address", win::MakeRect(kRight, 36, 160, 32)},
        {L"Damping", win::MakeRect(8, 76, 160, 32)},
        {L"s", win::MakeRect(354, 76, 50, 24)},
        {L"Primary", win::MakeRect(kRight + 186, 76, 160, 16)},
        {L"Secondary", win::MakeRect(kRight + 186, 102, 160, 16)},
        {L"1013.25", win::MakeRect(194, 126, 150, 24)},
        {L"Transfer function", win::MakeRect(kRight, 126, 160, 32)},
        {L"Alarms", win::MakeRect(8, 166, 160, 32)},
        {L"Changes take effect at the next download.", win::MakeRect(8, 242, 400, 20)},
        {L"Set zero", win::MakeRect(kRight, 242, 150, 28)},
    };
    for (const auto& [text, place] : kPlaces) {
        EXPECT_EQ(PlaceOf(text), place) << text;
    }
    EXPECT_EQ(win::RectInParent(Find(L"Tag").icon), win::MakeRect(168, 36, 16, 16));
    EXPECT_EQ(win::RectInParent(Find(L"Gateway address").Input()), win::MakeRect(kRight + 186, 36, 150, 24));

    const wchar_t* longest = L"Loop current saturated";
    const RECT box = PlaceOf(longest);
    EXPECT_EQ((POINT{box.left, box.top}), (POINT{194, 218}));
    EXPECT_GT(win::Width(box), 16 + win::TextExtent(host.get(), longest, win::DefaultGuiFont()).cx);

    // The picture has no text to find it by, so it is taken as the window that follows the last
    // bit box.
    const HWND picture = GetWindow(WindowWithText(host.get(), longest), GW_HWNDNEXT);
    EXPECT_EQ(win::RectInParent(picture), win::MakeRect(kRight, 166, 48, 48));
    const win::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    const win::Selection selection(dc.get(), reinterpret_cast<HBITMAP>(win::Send(picture, STM_GETIMAGE, IMAGE_BITMAP)));
    // The corner lies in the magenta ground and now has the colour of the dialog face; the centre
    // keeps its own.
    EXPECT_EQ(GetPixel(dc.get(), 47, 47), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(dc.get(), 24, 24), RGB(0, 80, 160));
}

TEST_F(WholeScreenTest, ControlDataShowsValuesAndTheFiveStates)
{
    EXPECT_EQ(Find(L"Damping").State(), ControlState::Normal);
    EXPECT_EQ(Find(L"Gateway address").State(), ControlState::Modified);
    EXPECT_EQ(Find(L"Pressure at the high side of the sensor").State(), ControlState::Refreshing);
    EXPECT_EQ(Find(L"Transfer function").State(), ControlState::NotAvailable);
    EXPECT_EQ(Find(L"Master").State(), ControlState::Error);
    // Two strings joined: -x for Secondary and x-x for the bits of 5.
    EXPECT_EQ(Find(L"Master").Checks(2) + Find(L"Alarms").Checks(3), L"-xx-x");
    // NotAvailable ranks above Error in ViewState, yet one unavailable control does not make the
    // view unavailable; the error of Master decides.
    EXPECT_EQ(Controller().GetView(kView)->GetViewState(), ViewState::Error);
    EXPECT_THAT(TakeEvents(), testing::IsEmpty());
    test::KeepScreenshot(host.get(), L"controls-two-columns");

    // The tab changes first, since data goes to the page in front.
    win::Send(frame::WindowOfClass(host.get(), WC_TABCONTROLW), TCM_SETCURFOCUS, 1);
    Set(L"tag='hours' value='8760'");
    EXPECT_TRUE(IsWindowVisible(WindowWithText(host.get(), L"8760")));
    test::KeepScreenshot(host.get(), L"controls-one-column");
}

TEST_F(WholeScreenTest, TabbingThroughThePageReportsEachEditOnce)
{
    frame::Type(Find(L"Tag").Input(), L"ft-7");
    test::PressKey(VK_TAB);
    // The focus is in the first field of the address, so 10 replaces 192. The next Tab leaves the
    // whole address instead of going to its second field.
    frame::Type(GetFocus(), L"10");
    test::PressKey(VK_TAB);
    frame::Type(GetFocus(), L"61");
    // The range is checked while typing, before the focus leaves. The value is still sent, marked
    // invalid.
    EXPECT_EQ(test::ToolTipOf(Find(L"Damping").icon), L"Numeric value must be within 0 and 60");
    test::PressKey(VK_TAB);
    // Tab enters the group at the checked choice, Secondary, so Up selects Primary.
    EXPECT_EQ(GetFocus(), Find(L"Master").Input(1));
    test::PressKey(VK_UP);
    test::PressKey(VK_TAB);
    test::PressKey(VK_TAB);
    // Down picks the first entry of Transfer function. Space then toggles the first bit of Alarms:
    // 5 - 1 = 4.
    test::PressKey(VK_DOWN);
    test::PressKey(VK_TAB);
    test::PressKey(VK_SPACE);
    frame::Click(WindowWithText(host.get(), L"Set zero"));
    EXPECT_THAT(TakeEvents(), ElementsAre(L"tag=FT-7", L"host=10.168.100.200", L"damping=61 invalid", L"master=p",
                                          L"curve=l at 0", L"alarms=4", L"action 9 zero"));
}

} // namespace
