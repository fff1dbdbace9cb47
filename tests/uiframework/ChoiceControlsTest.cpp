#include "tests/support/ControlsFixture.h"

namespace {

using frame::Click;
using frame::ComboEntries;
using test::ToolTipOf;
using testing::ElementsAre;
using testing::IsEmpty;

class ChoiceControlsTest : public test::ControlsFixture
{
protected:
    ChoiceControlsTest()
    {
        Show(LR"(<FdtComboBoxControl tag='c' label='Master'>
                     <Choice caption='Primary' tag='p'/><Choice caption='Secondary' tag='s'/>
                 </FdtComboBoxControl>
                 <FdtBitEnumeratedControl tag='b' label='Alarms'>
                     <BitEnumerator value='1' label='Low' tooltip='Below range'/><BitEnumerator value='2' label='High'/>
                     <BitEnumerator value='6' label='High and latched'/>
                     <Validator type='numericRange_bin' max='2'/>
                 </FdtBitEnumeratedControl>)");
    }
};

TEST_F(ChoiceControlsTest, ControlDataSelectsByTagAndOnlyPicksAreReported)
{
    const test::Row row = Find(L"Master");
    const std::pair<const wchar_t*, int> kSelections[] = {
        {L"value='s'", 1}, {L"", -1}, {L"value='p'", 0}, {L"value='P'", -1}};
    for (const auto& [data, index] : kSelections) {
        Set(L"tag='c' " + std::wstring(data));
        EXPECT_EQ(win::Send(row.Input(), CB_GETCURSEL), index) << data;
    }
    EXPECT_THROW(Set(L"tag='c' visible='maybe'"), std::runtime_error);

    answer = [](CUIEventBase& event) { event.SetError(L"Taken"); };
    frame::Pick(row.Input(), L"Secondary");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"c=s at 1"));
    EXPECT_EQ(row.State(), ControlState::Error);
    EXPECT_EQ(ToolTipOf(row.icon), L"Taken");
}

TEST_F(ChoiceControlsTest, AListWithOtherTagsReplacesTheChoices)
{
    const HWND comboBox = Find(L"Master").Input();
    Set(L"tag='c'", L"<ChoiceCollection><Choice caption='1' tag='p'/><Choice caption='2' tag='s'/></ChoiceCollection>");
    EXPECT_THAT(ComboEntries(comboBox), ElementsAre(L"Primary", L"Secondary"));
    Set(L"tag='c' value='p'",
        L"<ChoiceCollection><Choice caption='2' tag='s'/><Choice caption='1' tag='p'/></ChoiceCollection>");
    EXPECT_THAT(ComboEntries(comboBox), ElementsAre(L"2", L"1"));
    EXPECT_EQ(win::GetText(comboBox), L"1");

    const RECT closed = win::RectInParent(comboBox);
    win::Send(comboBox, CB_SHOWDROPDOWN, TRUE);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(comboBox, &parts);
    EXPECT_GE(win::Height(win::ClientRect(parts.hwndList)), 2 * win::Send(comboBox, CB_GETITEMHEIGHT, 0));
    win::Send(comboBox, CB_SHOWDROPDOWN, FALSE);
    EXPECT_EQ(win::RectInParent(comboBox), closed);
}

TEST_F(ChoiceControlsTest, ClicksChangeTheirOwnBitsAndTheNumberIsValidated)
{
    const test::Row row = Find(L"Alarms");
    Click(row.Input(1));
    EXPECT_EQ(row.State(), ControlState::Normal);
    Click(row.Input(0));
    EXPECT_EQ(ToolTipOf(row.icon), L"Numeric value must be within 0 and 2");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"b=2", L"b=3 invalid"));

    // The highest bit has no box. The second click finds its bit cleared by the first.
    Set(L"tag='b' value='2147483654'");
    Click(row.Input(2));
    Click(row.Input(1));
    EXPECT_THAT(TakeEvents(), ElementsAre(L"b=2147483648"));
    EXPECT_EQ(ToolTipOf(row.Input(0)), L"Below range");
}

TEST_F(ChoiceControlsTest, ControlDataChecksTheMasksThatAreWhollySet)
{
    const test::Row row = Find(L"Alarms");
    const std::tuple<const wchar_t*, const wchar_t*, ControlState> kSteps[] = {
        {L"value='3'", L"xx-", ControlState::Normal},
        {L"value='6' inconsistentFlag='0'", L"-xx", ControlState::Error},
        {L"value='-1' modified='1' semanticError='Not read here'", L"-xx", ControlState::Modified},
        {L"value='7' available='0' enabled='0'", L"---", ControlState::NotAvailable},
    };
    for (const auto& [data, checks, state] : kSteps) {
        Set(L"tag='b' " + std::wstring(data));
        EXPECT_EQ(row.Checks(3), checks) << data;
        EXPECT_EQ(row.State(), state) << data;
    }
    EXPECT_FALSE(IsWindowEnabled(row.Input(2)));
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

} // namespace
