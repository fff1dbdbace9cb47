/*
 * Tests the text controls from typing to event: what is sent and when, which rule decides the
 * state shown, and how layout, control data and user level together lock an edit. The constructor
 * shows three rows that the tests find by label. They type into the input, change the row by tag
 * through Set, and read what was sent from TakeEvents. The last tests put the same behaviour on
 * plain edit windows that the test owns.
 */
#include "platform/Text.h"
#include "tests/support/ControlsFixture.h"
#include "uiframework/controls/FdtPackedAsciiControl.h"
#include "uiframework/controls/PackedAsciiEdit.h"
#include "uiframework/views/IApplicationView.h"

namespace {

using frame::Type;
using test::ToolTipOf;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kRange[] = L"<Validator type='numericRange' min='0' max='63'/>";

bool IsReadOnly(HWND edit)
{
    return (win::GetStyle(edit) & ES_READONLY) != 0;
}

// Pastes through the real clipboard and so replaces its contents. The block has to be movable and
// include the terminating zero. Once SetClipboardData has it, it belongs to the system and must
// not be freed here. A failed ASSERT leaves just this function, not the test that called it.
void Paste(HWND edit, const std::wstring& text)
{
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(block), text.c_str(), size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(edit));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    win::Send(edit, WM_PASTE);
}

class TextControlTest : public test::ControlsFixture
{
protected:
    TextControlTest()
    {
        Show(L"<FdtTextControl controlId='7' tag='t' label='Address'>" + std::wstring(kRange) +
             L"</FdtTextControl><FdtPackedAsciiControl tag='p' label='Tag'/>"
             L"<FdtTextControl tag='fixed' label='Fixed' enabled='0'/>");
    }

    win::UniqueWindow PlainEdit(DWORD style = 0)
    {
        return win::UniqueWindow(win::CreatePlainWindow({.className = WC_EDITW,
                                                         .parent = ViewWindow(kView),
                                                         .style = WS_CHILD | WS_VISIBLE | style,
                                                         .rect = {0, 200, 300, 224}}));
    }
};

TEST_F(TextControlTest, EachEditGivesOneEvent)
{
    const HWND edit = Find(L"Address").Input();
    answer = [](CUIEventBase& event) {
        EXPECT_EQ(static_cast<CControlEvent&>(event).GetViewId(), kView);
        EXPECT_EQ(static_cast<CControlEvent&>(event).GetControlId(), 7u);
    };
    // A value that came from control data is not an edit, so neither Enter nor leaving the field
    // may send it back.
    Set(L"tag='t' value='5'");
    SetFocus(edit);
    test::PressKey(VK_RETURN);
    Leave();
    Type(edit, L"12");
    EXPECT_THAT(TakeEvents(), IsEmpty());
    test::PressKey(VK_TAB);
    EXPECT_THAT(TakeEvents(), ElementsAre(L"t=12"));

    Type(edit, L"13");
    // Enter sends the value at once. Leaving afterwards must not send it a second time.
    test::PressKey(VK_RETURN);
    Leave();
    EXPECT_THAT(TakeEvents(), ElementsAre(L"t=13"));

    // Typing that control data has overwritten is not the user's value any more.
    Type(edit, L"14");
    Set(L"tag='t' value='5'");
    Leave();
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(TextControlTest, TheValidatorSpeaksWhileTypingAndItsVerdictIsSent)
{
    const test::Row row = Find(L"Address");
    // 64 is one above the maximum, and the icon shows the error before the field is left. The
    // value is sent all the same, marked as invalid.
    Type(row.Input(), L"64");
    EXPECT_EQ(row.State(), ControlState::Error);
    EXPECT_EQ(ToolTipOf(row.icon), L"Numeric value must be within 0 and 63");
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"state of 1"));
    Leave();
    Type(row.Input(), L"63");
    EXPECT_EQ(row.State(), ControlState::Normal);
    EXPECT_EQ(ToolTipOf(row.icon), L"");

    // The receiver can still refuse a value that the validator accepts: the error it sets on the
    // event becomes the tooltip of the icon.
    answer = [](CUIEventBase& event) { event.SetError(L"Address in use"); };
    Leave();
    EXPECT_EQ(ToolTipOf(row.icon), L"Address in use");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"t=64 invalid", L"t=63"));
}

TEST_F(TextControlTest, TheFirstRuleThatHoldsGivesTheState)
{
    // The rows remove one winning rule after another, which shows the order: not available,
    // refreshing, validator, semantic error, modified. Flags count only as '0' or '1', so
    // available='false' doesn't make the value unavailable and modified='true' sets nothing. For
    // semanticError it is enough to be present, even when empty.
    const struct
    {
        const wchar_t* data;
        const wchar_t* validator;
        ControlState state;
        const wchar_t* toolTip;
    } kCases[] = {
        {L"available='0' refreshing='1' semanticError='No' modified='1'", kRange, ControlState::NotAvailable,
         L"Value is not available!"},
        {L"available='false' refreshing='1' semanticError='No' modified='1'", kRange, ControlState::Refreshing,
         L"This value is read from device periodically!"},
        {L"semanticError='No' modified='1'", kRange, ControlState::Error, L"Input is not a valid whole number"},
        {L"semanticError='No' modified='1'", L"", ControlState::Error, L"No"},
        {L"semanticError=''", L"", ControlState::Error, L""},
        {L"modified='1'", L"", ControlState::Modified, L"This value is modified!"},
        {L"modified='true' refreshing='true'", L"", ControlState::Normal, L""},
    };
    for (const bool iconToolTips : {true, false}) {
        Show(L"<FdtTextControl tag='t' label='Value'/>",
             iconToolTips ? L"enableIconTooltip='1'" : L"enableIconTooltip='true'");
        for (const auto& c : kCases) {
            SCOPED_TRACE(ToUtf8(c.data));
            Set(L"tag='t' value='x' " + std::wstring(c.data), c.validator);
            EXPECT_EQ(Find(L"Value").State(), c.state);
            // Without icon tooltips, for which 'true' again doesn't count as '1', just the error
            // texts remain.
            EXPECT_EQ(ToolTipOf(Find(L"Value").icon), iconToolTips || c.state == ControlState::Error ? c.toolTip : L"");
        }
    }
}

TEST_F(TextControlTest, ControlDataKeepsAbsentTextsAndResetsAbsentFlags)
{
    const test::Row row = Find(L"Address");
    Set(L"tag='t' value='abcdef' stringLength='3' label='Range' unit='bar' tooltip='Help' enabled='0' visible='0'");
    EXPECT_TRUE(IsReadOnly(row.Input()));
    for (const HWND window : {row.label, row.icon, row.Input(), row.Unit()}) {
        EXPECT_FALSE(IsWindowVisible(window));
    }

    // An update with nothing but the tag keeps the texts and the length limit, which cuts abcdef
    // to abc. The flags go back to their defaults, so the row is visible and can be edited again.
    Set(L"tag='t'");
    EXPECT_EQ(win::GetText(row.Input()), L"abc");
    EXPECT_EQ(win::GetText(row.label) + win::GetText(row.Unit()) + ToolTipOf(row.label), L"RangebarHelp");
    EXPECT_FALSE(IsReadOnly(row.Input()));
    EXPECT_TRUE(IsWindowVisible(row.Unit()));

    // The bad flag ends the application silently, and events work again afterwards.
    Set(L"tag='t' tooltip='' enabled='yes' visible='0'");
    // An empty tooltip clears the text, where an absent one keeps it. It took effect although the
    // flag after it is bad.
    EXPECT_EQ(ToolTipOf(row.label), L"");
    // The limit of 3 from the first update still holds, so 12345 is sent as 123.
    Type(row.Input(), L"12345");
    Leave();
    EXPECT_THAT(TakeEvents(), ElementsAre(L"t=123"));
}

TEST_F(TextControlTest, LayoutAndUserLevelOverruleControlData)
{
    // A control disabled in the layout can't be enabled by data.
    Set(L"tag='fixed' enabled='1'");
    EXPECT_TRUE(IsReadOnly(Find(L"Fixed").Input()));

    Controller().SetUserLevel(L"observer");
    Set(L"tag='t' enabled='1'");
    EXPECT_TRUE(IsReadOnly(Find(L"Address").Input()));
    // The new level applies at once, without fresh control data, but it doesn't unlock the control
    // that the layout disabled.
    Controller().SetUserLevel(L"maintenance");
    EXPECT_FALSE(IsReadOnly(Find(L"Address").Input()));
    EXPECT_TRUE(IsReadOnly(Find(L"Fixed").Input()));
}

TEST_F(TextControlTest, PackedAsciiTakesItsCharactersOnly)
{
    const HWND edit = Find(L"Tag").Input();
    // Letters become capitals and characters outside the set are dropped. U+0141 would turn into
    // an A if it were cut to eight bits. The backspace removes the x, leaving PT-1.
    Type(edit, L"pt`{~\u00E4\u0141-1x\b");
    // A paste with one bad character, here the tab, is refused as a whole, so neither a nor b
    // arrives. The next paste is accepted and capitalized.
    Paste(edit, L"a\tb");
    Paste(edit, L"_z");
    EXPECT_EQ(win::GetText(edit), L"PT-1_Z");

    constexpr int kClearAll = 0xE121;
    win::Send(edit, WM_COMMAND, kClearAll);
    EXPECT_EQ(win::GetText(edit), L"");
}

TEST_F(TextControlTest, TheTagEditHoldsEightCharacters)
{
    const win::UniqueWindow window = PlainEdit();
    const HWND edit = window.get();
    CPackedAsciiEdit tagEdit;
    tagEdit.Subclass(edit);

    // The tilde is dropped and the 9 finds the field full at 12345678. The backspace then takes
    // the 8, and the 0 fills its place.
    Type(edit, L"1234~56789\b0");
    EXPECT_EQ(win::GetText(edit), L"12345670");
    win::SetText(edit, L"ABCDEFGHIJ");
    win::Send(edit, EM_SETSEL, 0, 1);
    // The X replaces the selected A. The text set from code was ten characters long, and the
    // result is cut to eight.
    win::Send(edit, WM_CHAR, L'X');
    EXPECT_EQ(win::GetText(edit), L"XBCDEFGH");

    win::SetText(edit, L"");
    for (const wchar_t* text : {L"123456789", L"A~", L"12345678"})
        Paste(edit, text);
    // Nothing of A~ may get in, and the nine digits may not leave more than eight characters.
    EXPECT_EQ(win::GetText(edit), L"12345678");
}

TEST_F(TextControlTest, AttachedWindowsAreUsedAndLeftAlone)
{
    // The test owns both windows and declares them outside the block, so they outlive the controls
    // attached to them.
    const win::UniqueWindow edit = PlainEdit();
    const win::UniqueWindow lockedEdit = PlainEdit(ES_READONLY);
    const ControlContext context{1, *Controller().GetView(kView), &Controller()};
    {
        CFdtPackedAsciiControl attached(context);
        attached.SetTag(L"a");
        attached.SetStringLength(2);
        attached.AttachWindows(nullptr, nullptr, edit.get(), nullptr);
        attached.Create();
        // The size is that of the attached window, 300 by 24, and not the usual size of a row.
        EXPECT_EQ(attached.GetSize(), (SIZE{300, 24}));
        // The tilde is dropped and the length of 2 stops the C, so AB is sent on leaving.
        Type(edit.get(), L"A~BC");
        Leave();
        attached.Destroy();

        CFdtTextControl locked(context);
        locked.AttachWindows(nullptr, nullptr, lockedEdit.get(), nullptr);
        // The edit was read-only before it was attached and has to stay so, although nothing has
        // disabled the control.
        locked.UpdateReadOnly();
        EXPECT_TRUE(IsReadOnly(lockedEdit.get()));
    }
    // With the control gone the window is a plain edit again: it accepts the tilde, and leaving it
    // sends no event.
    Type(edit.get(), L"~");
    Leave();
    EXPECT_EQ(win::GetText(edit.get()), L"~");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"a=AB"));
}

} // namespace
