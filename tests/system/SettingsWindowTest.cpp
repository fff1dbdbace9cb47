/*
 * Operates the settings window of a DTM through its controls and compares what is on screen with
 * what the DTM has stored. The table kFields drives the round trip of the settings, while the
 * other tests cover refused input, ports that come and go, the self test, translation, an
 * observer, the keyboard and locking. A choice lives in the window alone until Apply or Ok writes
 * it to the DTM. Item, Button and TextOf refer to the window opened last, so a test has to open
 * one before it looks for a control.
 */
#include "tests/support/Wait.h"
#include "tests/support/WindowProbe.h"
#include "tests/system/WidgetFixture.h"
#include "tools/frame/User.h"
#include "uicomponents/Resource.h"

#include <gmock/gmock.h>

namespace {

using frame::Click;
using frame::IsUsable;
using frame::Pick;
using frame::Type;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kNotTested[] = L"Self Test has not been executed.";
constexpr wchar_t kModemConnected[] = L"Self Test succeeded. The port can be opened and the modem is connected.";
constexpr wchar_t kPortDoesNotOpen[] = L"Self Test failed! The port can not be opened!";

// Ties a parameter, under the name the DTM stores it by, to its combo box and to the marker that
// shows a pending change.
struct Field
{
    const wchar_t* key;
    int comboBox;
    int marker;
    const wchar_t* initial;
    const wchar_t* other;
};

// The values must also be valid together. All the other values at once give a scan from 9 to 10,
// and changing one field alone gives 9 to 63 or 0 to 10, so the start never exceeds the end.
constexpr Field kFields[] = {
    {L"Port", IDC_PORT, IDC_PORT_MARKER, L"COM1", L"COM12"},
    {L"AccessMode", IDC_ACCESS_MODE, IDC_ACCESS_MODE_MARKER, L"Direct", L"Emulated"},
    {L"Preambles", IDC_PREAMBLES, IDC_PREAMBLES_MARKER, L"5", L"20"},
    {L"Master", IDC_MASTER, IDC_MASTER_MARKER, L"Primary Master", L"Secondary Master"},
    {L"Retries", IDC_RETRIES, IDC_RETRIES_MARKER, L"1", L"4"},
    {L"ScanStartAddress", IDC_SCAN_START, IDC_SCAN_START_MARKER, L"0", L"9"},
    {L"ScanEndAddress", IDC_SCAN_END, IDC_SCAN_END_MARKER, L"63", L"10"},
};

class SettingsWindow : public test::WidgetTest
{
public:
    using WidgetTest::WidgetTest;

protected:
    frame::ControlWindow& Open(test::ProductDtm& dtm) { return WidgetTest::Open(dtm, frame::Function::Settings); }

    // A marker counts as shown when its control holds an icon. The result follows the order of
    // kFields, which matters to ElementsAre.
    std::vector<int> Markers() const
    {
        std::vector<int> shown;
        for (const Field& field : kFields) {
            if (win::Send(Item(field.marker), STM_GETICON) != 0)
                shown.push_back(field.marker);
        }
        return shown;
    }

    // Reads the result right after the click, without waiting, so the test must have finished when
    // the click returns.
    std::wstring SelfTest() const
    {
        Click(Item(IDC_SELF_TEST));
        return TextOf(IDC_SELF_TEST_RESULT);
    }
};

TEST_F(SettingsWindow, AppliedSettingsAreStillThereAfterSaveAndLoad)
{
    // Has to exist before the window opens, because the port list offers only ports that are
    // present, and COM12 is picked below.
    const loop::Loop secondPort({.portName = L"COM12"});
    test::ProductDtm& dtm = NewDtm();
    const frame::ControlWindow& window = Open(dtm);
    EXPECT_FALSE(IsUsable(Button(L"Apply")));

    // One field at a time is changed and set back. The marker and Apply must go off again, so they
    // reflect a difference from the stored value and not the mere fact that something was touched.
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.comboBox);
        EXPECT_EQ(TextOf(field.comboBox), field.initial);
        Pick(Item(field.comboBox), field.other);
        EXPECT_THAT(Markers(), ElementsAre(field.marker));
        EXPECT_TRUE(IsUsable(Button(L"Apply")));
        Pick(Item(field.comboBox), field.initial);
        EXPECT_THAT(Markers(), IsEmpty());
        EXPECT_FALSE(IsUsable(Button(L"Apply")));
    }
    // Now the changes pile up. The DTM must still return the initial values, since nothing has
    // been applied.
    for (const Field& field : kFields) {
        Pick(Item(field.comboBox), field.other);
        EXPECT_EQ(dtm.Get(field.key), field.initial);
    }
    test::KeepScreenshot(window.Handle(), L"settings");

    Click(Button(L"Apply"));
    EXPECT_THAT(Markers(), IsEmpty());
    EXPECT_FALSE(IsUsable(Button(L"Apply")));

    // The frame has saved because the DTM asked it to.
    test::ProductDtm& loaded = StoredDtm(dtm.Project());
    // From here on TextOf reads the window of the loaded DTM and no longer the first one.
    Open(loaded);
    for (const Field& field : kFields) {
        EXPECT_EQ(loaded.Get(field.key), field.other);
        EXPECT_EQ(TextOf(field.comboBox), field.other);
    }
}

TEST_F(SettingsWindow, RefusedInputWritesNothingAndKeepsTheWindowOpen)
{
    constexpr wchar_t kBadRetries[] = L"ATTENTION: Retries should be integral number!";
    // Each row is typed into the same open window. The focus column names the control that has to
    // be corrected.
    const struct
    {
        const wchar_t* retries;
        const wchar_t* scanStart;
        const wchar_t* attention;
        int focus;
    } cases[] = {
        {L"", L"0", kBadRetries, IDC_RETRIES},
        {L"2x", L"0", kBadRetries, IDC_RETRIES},
        {L"-1", L"0", kBadRetries, IDC_RETRIES},
        {L"2", L"11", L"ATTENTION: Start Address should be smaller than End Address!", IDC_SCAN_START},
    };
    test::ProductDtm& dtm = NewDtm();
    const frame::ControlWindow& window = Open(dtm);
    // Makes a start address of 11 too large in the last row. The choice itself stays unapplied, so
    // the DTM must go on returning 63, which shows that a refusal writes none of the fields, not
    // even the valid ones.
    Pick(Item(IDC_SCAN_END), L"10");

    for (const auto& refused : cases) {
        SCOPED_TRACE(testing::PrintToString(refused.retries));
        Type(Item(IDC_RETRIES), refused.retries);
        Pick(Item(IDC_SCAN_START), refused.scanStart);
        Click(Button(L"Ok"));
        ASSERT_TRUE(window.IsOpen());
        EXPECT_TRUE(IsWindowVisible(Item(IDC_ATTENTION)));
        EXPECT_EQ(TextOf(IDC_ATTENTION), refused.attention);
        // The focus may be in the edit field inside the combo box, so being within it is enough.
        EXPECT_TRUE(win::IsWithin(Item(refused.focus), GetFocus()));
        EXPECT_EQ(dtm.Get(L"ScanEndAddress"), L"63");
    }
    SelfTest();
    test::KeepScreenshot(window.Handle(), L"settings-refused");

    // Leading zeros are accepted and stored as typed. The scan now runs from 10 to 10, so equal
    // addresses pass where 11 to 10 was refused.
    Type(Item(IDC_RETRIES), L"025");
    Pick(Item(IDC_SCAN_START), L"10");
    Click(Button(L"Apply"));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_ATTENTION)));
    EXPECT_EQ(dtm.Get(L"Retries"), L"025");
    EXPECT_EQ(dtm.Get(L"ScanStartAddress"), L"10");

    Type(Item(IDC_RETRIES), L"2");
    Click(Button(L"Ok"));
    EXPECT_TRUE(window.Closes());
    EXPECT_EQ(dtm.Get(L"Retries"), L"2");
}

TEST_F(SettingsWindow, ShowsStoredValuesThatItDoesNotOfferButOnlyPortsThatArePresent)
{
    test::ProductDtm& dtm = NewDtm();
    // Neither value can simply be picked from its list: 25 is still shown, but COM7 is not
    // present, so the box falls back to COM1.
    dtm.Set({{L"Retries", L"25"}, {L"Port", L"COM7"}});
    Open(dtm);
    EXPECT_EQ(TextOf(IDC_RETRIES), L"25");
    EXPECT_THAT(frame::ComboEntries(Item(IDC_PORT)), ElementsAre(L"COM1"));
    EXPECT_EQ(TextOf(IDC_PORT), L"COM1");

    // Once the port exists and the list is updated, the box goes back to COM7. Showing COM1 in the
    // meantime must not have overwritten the stored port.
    const loop::Loop pluggedIn({.portName = L"COM7"});
    Click(Item(IDC_UPDATE_PORT_LIST));
    EXPECT_THAT(frame::ComboEntries(Item(IDC_PORT)), ElementsAre(L"COM1", L"COM7"));
    EXPECT_EQ(TextOf(IDC_PORT), L"COM7");
}

TEST_F(SettingsWindow, SelfTestTriesThePortThatIsOnScreen)
{
    // Optional, so that the port can be removed in the middle of the test.
    std::optional<loop::Loop> secondPort(loop::Options{.portName = L"COM2"});
    Open(NewDtm());
    EXPECT_EQ(TextOf(IDC_SELF_TEST_RESULT), kNotTested);
    EXPECT_EQ(SelfTest(), kModemConnected);
    // The self test must close the port again and leave no exchange on the line.
    EXPECT_FALSE(line.IsPortOpen());
    EXPECT_THAT(line.Exchanges(), IsEmpty());

    line.SetModem(loop::ModemState::Unplugged);
    EXPECT_EQ(SelfTest(), L"Self Test failed! Maybe the modem is not plugged in the corresponding port!");
    // A new choice makes the old result void, so the text goes back to not executed. In this mode
    // the missing modem does not matter, and an open port is enough.
    Pick(Item(IDC_ACCESS_MODE), L"Emulated");
    EXPECT_EQ(TextOf(IDC_SELF_TEST_RESULT), kNotTested);
    EXPECT_EQ(SelfTest(), L"Self Test succeeded. The port can be opened.");

    line.SetModem(loop::ModemState::PluggedIn);
    // The modem is back, so the only thing that can keep the port from opening is the second DTM
    // that holds it.
    BoundDtm({}, {.systemTag = L"DTM-2"});
    EXPECT_EQ(SelfTest(), kPortDoesNotOpen) << "another DTM has the port";

    // COM2 is picked but not applied, while the stored port is still taken. Any result other than
    // a port that does not open shows that the choice on screen was used.
    Pick(Item(IDC_PORT), L"COM2");
    EXPECT_NE(SelfTest(), kPortDoesNotOpen);
    secondPort.reset();
    EXPECT_EQ(SelfTest(), kPortDoesNotOpen) << "the port has gone";
}

TEST_F(SettingsWindow, ShowsTranslationsButStoresSelectsAndTestsByTheEnglishValues)
{
    test::ProductDtm& dtm = NewDtm();
    // The language is set before the window opens, while the value below is stored in English. The
    // window has to find the bracketed entry that belongs to it.
    SwitchToBracketedTexts(dtm);
    dtm.Set({{L"Master", L"Secondary Master"}});
    Open(dtm);
    EXPECT_THAT(UntranslatedTexts(GetParent(Item(IDC_PORT))), IsEmpty());
    EXPECT_THAT(frame::ComboEntries(Item(IDC_MASTER)), ElementsAre(L"[Primary Master]", L"[Secondary Master]"));
    EXPECT_EQ(TextOf(IDC_MASTER), L"[Secondary Master]");
    EXPECT_EQ(TextOf(IDC_ACCESS_MODE), L"[Direct]");
    EXPECT_EQ(SelfTest(), L"[" + std::wstring(kModemConnected) + L"]");

    Pick(Item(IDC_MASTER), L"[Primary Master]");
    Click(Button(L"[Apply]"));
    const test::ProductDtm& loaded = StoredDtm(dtm.Project());
    // What was picked as "[Primary Master]" must be stored without brackets, or a project would
    // depend on the language it was saved in.
    EXPECT_EQ(loaded.Get(L"Master"), L"Primary Master");
    EXPECT_EQ(loaded.Get(L"AccessMode"), L"Direct");
}

TEST_F(SettingsWindow, ObserverWhoLeavesByOkDoesNotReplaceAnAbsentPort)
{
    test::ProductDtm& dtm = NewDtm({.userLevel = L"observer"});
    // COM7 is not present, so the window cannot offer it. Leaving by Ok must not write whatever
    // the box shows in its place.
    dtm.Set({{L"Port", L"COM7"}});
    const frame::ControlWindow& window = Open(dtm);
    Click(Button(L"Ok"));
    EXPECT_TRUE(window.Closes());
    EXPECT_EQ(dtm.Get(L"Port"), L"COM7");
}

TEST_F(SettingsWindow, WorksByKeyboardAlone)
{
    test::ProductDtm& dtm = NewDtm();
    Open(dtm);
    // Looks at the focus before each press, so a target that already has it needs none. The limit
    // of 20 ends the loop when the target cannot be reached, and the caller then gets false.
    const auto tabTo = [](HWND target) {
        for (int presses = 0; presses < 20 && !win::IsWithin(target, GetFocus()); ++presses)
            test::PressKey(VK_TAB);
        return win::IsWithin(target, GetFocus());
    };

    ASSERT_TRUE(tabTo(Item(IDC_SELF_TEST)));
    test::PressKey(VK_RETURN);
    EXPECT_EQ(TextOf(IDC_SELF_TEST_RESULT), kModemConnected);

    ASSERT_TRUE(tabTo(Item(IDC_PREAMBLES)));
    // One step down from the initial 5 selects 6, which is expected below.
    test::PressKey(VK_DOWN);
    ASSERT_TRUE(tabTo(Button(L"Apply")));
    test::PressKey(VK_RETURN);
    EXPECT_EQ(dtm.Get(L"Preambles"), L"6");
    EXPECT_TRUE(tabTo(Item(IDC_PORT))) << "Apply is disabled now, and must not have taken the focus with it";
}

TEST_F(SettingsWindow, IsLockedWhileTheCommunicationIsSet)
{
    // Counts the controls in the dialog that are tab stops and can be used at the moment.
    const auto usable = [&] {
        return std::ranges::count_if(frame::Descendants(GetParent(Item(IDC_PORT))), [](HWND window) {
            return (win::GetStyle(window) & WS_TABSTOP) != 0 && IsUsable(window);
        });
    };
    test::ProductDtm& dtm = NewDtm();
    Open(dtm);
    const auto all = usable();
    // With a count of zero, both waits below would succeed without anything having been locked.
    EXPECT_GT(all, 0);

    ASSERT_TRUE(dtm.SetCommunication());
    // The window is given time to follow, with messages being served meanwhile, instead of being
    // checked at once.
    EXPECT_TRUE(test::PumpUntil([&] { return usable() == 0; }));
    ASSERT_TRUE(dtm.ReleaseCommunication());
    // The same count as before: a control that was disabled before the lock should not come back
    // enabled.
    EXPECT_TRUE(test::PumpUntil([&] { return usable() == all; }));
}

// As on the office computer on which a project is prepared. The DTM looks no further than COM256.
class SettingsWindowWithoutPorts : public SettingsWindow
{
protected:
    // The line does exist, but 300 lies above that limit, so the window finds no port at all.
    SettingsWindowWithoutPorts() : SettingsWindow({.portName = L"COM300"}) {}
};

TEST_F(SettingsWindowWithoutPorts, KeepsTheStoredPort)
{
    test::ProductDtm& dtm = NewDtm();
    dtm.Set({{L"Port", L"COM7"}});
    Open(dtm);
    ASSERT_THAT(frame::ComboEntries(Item(IDC_PORT)), IsEmpty());
    EXPECT_EQ(SelfTest(), kPortDoesNotOpen);

    // Applying an unrelated field with an empty port box must leave the stored port alone.
    Pick(Item(IDC_PREAMBLES), L"8");
    Click(Button(L"Apply"));
    const test::ProductDtm& loaded = StoredDtm(dtm.Project());
    EXPECT_EQ(loaded.Get(L"Preambles"), L"8");
    EXPECT_EQ(loaded.Get(L"Port"), L"COM7");
}

} // namespace
