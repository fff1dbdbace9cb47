/*
 * Shows controls of the extended vocabulary in real windows, types and clicks in them, and
 * compares the events that reach the edit model. Show builds a view from XML, Set sends control
 * data to it, and TakeEvents hands over what has been reported since the last call. The last two
 * tests set answer, which runs inside an event and removes the view while the control that raised
 * it is still at work.
 */
#include "commlogview/extensions/ExtendedVocabulary.h"
#include "commlogview/extensions/FdtIPAddressControl.h"
#include "tests/support/ControlsFixture.h"
#include "uiframework/views/IApplicationView.h"

#include <algorithm>

namespace {

using frame::Click;
using frame::Type;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kOptions[] = L"<FdtOptionControl tag='o' label='Mode'><Choice caption='A' tag='a'/>"
                               L"<Choice caption='B' tag='b'/><Choice caption='C' tag='c'/></FdtOptionControl>";

// From left to right.
std::vector<HWND> Fields(HWND address)
{
    std::vector<HWND> fields = frame::Descendants(address);
    // Index 0 must be the leftmost number, whatever order the windows are enumerated in.
    std::ranges::sort(fields, {}, [](HWND field) { return win::RectInParent(field).left; });
    return fields;
}

class ExtendedControlsTest : public test::ControlsFixture
{
protected:
    ExtendedControlsTest() : ControlsFixture(CExtendedVocabulary::GetInstance()) {}

    std::wstring ShownAddress()
    {
        std::wstring text;
        for (const HWND field : Fields(Find(L"Host").Input()))
            text += (text.empty() ? L"" : L".") + win::GetText(field);
        return text;
    }
};

TEST_F(ExtendedControlsTest, AnAddressIsSentOnEnterOrWhenTheControlIsLeft)
{
    Show(L"<FdtIPAddressControl tag='ip' label='Host' value='192.168.0.7'/>");
    const std::vector<HWND> fields = Fields(Find(L"Host").Input());
    Type(fields[0], L"10");
    Type(fields[1], L"1");
    // Moving from one field to another stays inside the control, so nothing is reported until
    // Leave.
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Leave();
    EXPECT_THAT(TakeEvents(), ElementsAre(L"ip=10.1.0.7"));

    Type(fields[3], L"99");
    test::PressKey(VK_RETURN);
    // Enter has already sent the address; leaving without a further change must not send it twice.
    Leave();
    EXPECT_THAT(TakeEvents(), ElementsAre(L"ip=10.1.0.99"));

    // What is sent is what the field shows in the end.
    Type(fields[3], L"999");
    Leave();
    EXPECT_THAT(TakeEvents(), ElementsAre(L"ip=10.1.0.255"));

    win::Send(fields[3], EM_SETSEL, 0, -1);
    win::Send(fields[3], WM_COPY);
    win::Send(fields[2], EM_SETSEL, 0, -1);
    win::Send(fields[2], WM_PASTE);
    // A paste that worked would have put 255 into the third field and shown 10.1.255.255.
    EXPECT_EQ(ShownAddress(), L"10.1.0.255");
}

TEST_F(ExtendedControlsTest, AnythingButFourNumbersShowsAsNoAddress)
{
    Show(L"<FdtIPAddressControl tag='ip' label='Host'/>");
    // A number above 255 in the data keeps its low byte: 300 - 256 = 44. Typing differs: there 999
    // becomes 255.
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"value='1.2.3'", L"0.0.0.0"},  {L"value='1.2.3.4.5'", L"0.0.0.0"},  {L"value='1.2.x.4'", L"0.0.0.0"},
        {L"value='1.2.3.'", L"0.0.0.0"}, {L"value='300.2.3.4'", L"44.2.3.4"}, {L"", L"0.0.0.0"},
    };
    for (const auto& [data, shown] : kCases) {
        Set(L"tag='ip' value='9.9.9.9'");
        Set(L"tag='ip' " + std::wstring(data));
        EXPECT_EQ(ShownAddress(), shown) << data;
    }
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(ExtendedControlsTest, AnAttachedAddressWindowIsUsedAndLeftAlone)
{
    Show(L"");
    win::UseCommonControls(ICC_INTERNET_CLASSES);
    const HWND address =
        win::CreatePlainWindow({.className = WC_IPADDRESSW, .parent = ViewWindow(kView), .rect = {0, 0, 150, 24}});
    {
        CFdtIPAddressControl attached({1, *Controller().GetView(kView), &Controller()});
        attached.AttachWindows(nullptr, nullptr, address);
        attached.Create();
        Type(Fields(address)[3], L"7");
        test::PressKey(VK_RETURN);
        // After Destroy the window must still exist with its four fields, but typing in it no
        // longer reports: the 8 below yields no event.
        attached.Destroy();
    }
    Type(Fields(address).at(3), L"8");
    Leave();
    EXPECT_THAT(TakeEvents(), ElementsAre(L"=0.0.0.7"));
}

TEST_F(ExtendedControlsTest, OptionsReportAChangeOfChoice)
{
    Show(kOptions + std::wstring(L"<FdtOptionControl label='Other'><Choice tag='z'/></FdtOptionControl>"));
    const test::Row row = Find(L"Mode");
    EXPECT_EQ(row.Checks(3), L"x--");
    // An unknown value checks nothing, no value checks the first choice, and Modified wins when
    // refreshing is set too.
    const std::pair<const wchar_t*, const wchar_t*> kSelections[] = {
        {L"value='d'", L"---"}, {L"", L"x--"}, {L"value='b' refreshing='1' modified='1'", L"-x-"}};
    for (const auto& [data, checks] : kSelections) {
        Set(L"tag='o' " + std::wstring(data));
        EXPECT_EQ(row.Checks(3), checks) << data;
    }
    EXPECT_EQ(row.State(), ControlState::Modified);

    Click(row.Input(2));
    // The second click meets a choice that is already checked and reports nothing.
    Click(row.Input(2));
    EXPECT_THAT(TakeEvents(), ElementsAre(L"o=c"));
    EXPECT_EQ(row.Checks(3), L"--x");
    EXPECT_EQ(Find(L"Other").Checks(1), L"x");
}

TEST_F(ExtendedControlsTest, TheEditModelMayRemoveTheViewThatAnEventComesFrom)
{
    const auto typeAndLeave = [this](HWND input) {
        Type(input, L"1");
        Leave();
    };
    const auto typeAndEnter = [](HWND input) {
        Type(input, L"1");
        test::PressKey(VK_RETURN);
    };
    // In the option case the second button is clicked, because the first is checked from the start
    // and a click on it would report nothing.
    const std::pair<const wchar_t*, std::function<void(HWND)>> kUses[] = {
        {L"<FdtTextControl label='Mode'/>", typeAndLeave},
        {L"<FdtTextControl label='Mode'/>", typeAndEnter},
        {L"<FdtIPAddressControl label='Mode'/>", typeAndEnter},
        {L"<FdtBitEnumeratedControl label='Mode'><BitEnumerator value='1'/></FdtBitEnumeratedControl>", Click},
        {kOptions, [](HWND input) { Click(GetWindow(input, GW_HWNDNEXT)); }},
        {L"<FdtComboBoxControl label='Mode'><Choice caption='A'/></FdtComboBoxControl>",
         [](HWND input) { frame::Pick(input, L"A"); }},
    };
    // The error is set on an event whose control disappears with the next call, so the control
    // must not try to show it once the handler returns.
    answer = [this](CUIEventBase& event) {
        event.SetError(L"Too late to be shown");
        Controller().RemoveView(kView);
    };
    for (const auto& [element, use] : kUses) {
        Show(element);
        use(Find(L"Mode").Input());
        EXPECT_EQ(TakeEvents().size(), 1u) << element;
        EXPECT_THAT(model.TakeLog(), IsEmpty()) << element;
    }
}

TEST_F(ExtendedControlsTest, TheEditModelMayRemoveATabbedViewWhileItsPageChanges)
{
    Open(L"<ApplicationArea><TabbedContainer viewId='1'><GenericView><FdtTextControl label='Mode'/></GenericView>"
         L"<GenericView viewId='12'/></TabbedContainer></ApplicationArea>");
    Controller().ActivateView(kView);
    model.TakeLog();
    answer = [this](CUIEventBase&) { Controller().RemoveView(kView); };
    Type(Find(L"Mode").Input(), L"1");
    // Selecting the second tab takes the focus from the text field, which sends its edit. The
    // handler then removes the tab control in the middle of the change, and no activation of page
    // 12 may follow.
    win::Send(test::WindowOfClass(host.get(), WC_TABCONTROLW), TCM_SETCURFOCUS, 1);
    EXPECT_THAT(TakeEvents(), ElementsAre(L"=1"));
    EXPECT_THAT(model.TakeLog(), IsEmpty());
}

} // namespace
