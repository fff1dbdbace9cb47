/*
 * Drives the live list window through its controls and compares what it shows with the devices and
 * the recorded exchanges of a simulated loop. A test may alter the loop or the settings, opens the
 * window, which normally scans at once, and then scans again or edits addresses. Edits stay
 * pending in the window until Apply or Ok sends them, so the tests look at the loop and at the
 * list separately. To act in the middle of a scan, they silence one device and visit the progress
 * dialog while the scan waits for it.
 */
#include "tests/support/Wait.h"
#include "tests/support/WindowProbe.h"
#include "tests/system/WidgetFixture.h"
#include "tools/frame/User.h"
#include "uicomponents/Resource.h"

#include <commctrl.h>
#include <gmock/gmock.h>

namespace {

using frame::Click;
using frame::ClickCell;
using frame::IsUsable;
using frame::Pick;
using frame::Type;
using test::PumpUntil;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Reads the devices themselves and not the window. The order is that of the devices, so a changed
// address stays in its place, as in 0, 9, 2, 3.
std::vector<int> AddressesOn(const loop::Loop& line)
{
    std::vector<int> addresses;
    for (const loop::Device& device : line.Devices())
        addresses.push_back(device.pollingAddress);
    return addresses;
}

class LiveList : public test::WidgetTest
{
protected:
    // Returns when the scan that the window starts with has ended.
    frame::ControlWindow& Open(test::ProductDtm& dtm) { return WidgetTest::Open(dtm, frame::Function::LiveList); }

    auto Rows() const { return frame::ListRows(Item(IDC_LIVE_DEVICES)); }

    // The first column must hold a number, or std::stoi throws.
    std::vector<int> ListedAddresses() const
    {
        std::vector<int> addresses;
        for (const auto& row : Rows())
            addresses.push_back(std::stoi(row.front()));
        return addresses;
    }

    // The row is clicked first, because the address box edits the selected row. Nothing reaches
    // the loop yet.
    void ChooseAddress(int row, const std::wstring& address) const
    {
        ClickCell(Item(IDC_LIVE_DEVICES), row);
        Pick(Item(IDC_LIVE_NEW_ADDRESS), address);
    }

    // Scans, and visits the progress dialog while the scan waits for the device at address 2. That takes as long as
    // the visit needs only if the DTM is PatientDtm.
    void ScanAndVisitHalfWay(const frame::DialogVisit& visit)
    {
        const auto silence = [&](bool silent) {
            line.ChangeDevice(2, [&](loop::Device& device) { device.silent = silent; });
        };
        const auto visitHalfWay = [&](HWND dialog) {
            const HWND bar = frame::WindowWithId(dialog, IDC_PROGRESS_BAR);
            // The bar stands at 50 when addresses 0 and 1 are done and 2 keeps the scan waiting.
            EXPECT_TRUE(PumpUntil([&] { return win::Send(bar, PBM_GETPOS) == 50; }));
            visit(dialog);
            // The device answers again only after the visit. A scan that was not cancelled can
            // then go on, and later scans find the device as before.
            silence(false);
        };
        // The device must be silent before the click starts the scan. Forgetting the exchanges
        // makes WasPolled speak of this scan alone and not of the one at opening.
        silence(true);
        line.ForgetExchanges();
        frame::WithDialogs([&] { Click(Item(IDC_LIVE_UPDATE)); }, {visitHalfWay});
    }

    // The many retries keep the scan at the silent device long enough for a visit.
    test::ProductDtm& PatientDtm() { return BoundDtm({{L"Retries", L"20"}}); }

    // Compares with a single byte, so frames that carry a long address never match. Each recorded
    // exchange must have parsed as a frame, since it is dereferenced unchecked.
    bool WasPolled(std::uint8_t address) const
    {
        return std::ranges::any_of(line.Exchanges(), [&](const loop::Exchange& exchange) {
            return exchange.frame->AddressWithoutFlags() == loop::Bytes{address};
        });
    }
};

TEST_F(LiveList, ShowsTheDevicesOfTheLoopAndTheIdentityOfTheSelectedOne)
{
    frame::ControlWindow& window = Open(BoundDtm());
    EXPECT_THAT(Rows(), ElementsAre(ElementsAre(L"0", L"PT-101", L"Baroline P40/17", L"Orvanta Instruments/228"),
                                    ElementsAre(L"1", L"TT-202", L"Thermavo T7/34", L"Orvanta Instruments/228"),
                                    ElementsAre(L"2", L"FT-303", L"Fluvent M3/51", L"Kelmira Process/231"),
                                    ElementsAre(L"3", L"LT-404", L"Nivoray R9/68", L"Kelmira Process/231")));
    // Nothing has been clicked yet, so the first row must be selected after the scan.
    EXPECT_EQ(TextOf(IDC_LIVE_OLD_ADDRESS), L"0");
    test::KeepScreenshot(window.Handle(), L"live-list");

    ClickCell(Item(IDC_LIVE_DEVICES), 3);
    EXPECT_EQ(TextOf(IDC_LIVE_OLD_ADDRESS), L"3");
    EXPECT_EQ(TextOf(IDC_LIVE_INFORMATION), L"Manufacturer ID    : Kelmira Process/231\t\t\tUniversal Revision : 7\r\n"
                                            L"Device Type        : Nivoray R9/68\t\t\tSoftware Revision  : 5\r\n"
                                            L"Device Revision    : 3\t\t\tHardware Revision  : 4\r\n"
                                            L"TAG Name           : LT-404\t\t\tDevice ID          : 16702650\r\n"
                                            L"Description        : HART UNIVERSAL");

    const int width = win::Width(win::ScreenRect(Item(IDC_LIVE_DEVICES)));
    window.Resize({950, 640});
    Pick(Item(IDC_LIVE_NEW_ADDRESS), L"12");
    EXPECT_GT(win::Width(win::ScreenRect(Item(IDC_LIVE_DEVICES))), width);
    test::KeepScreenshot(window.Handle(), L"live-list-large");
}

TEST_F(LiveList, ScanShowsItsProgressInAModalDialogThatOnlyItsEndCloses)
{
    test::ProductDtm& dtm = PatientDtm();
    // The texts are switched before the window opens, so that both the window and the dialog are
    // built from them.
    SwitchToBracketedTexts(dtm);
    const frame::ControlWindow& window = Open(dtm);
    EXPECT_THAT(UntranslatedTexts(GetParent(Item(IDC_LIVE_DEVICES))), IsEmpty());
    // The tag changes after the first scan, so the new text can only come from the second. Its
    // characters have a meaning in XML and must still appear as they are.
    line.ChangeDevice(3, [](loop::Device& device) { device.tag = "NEW <&>"; });

    ScanAndVisitHalfWay([&](HWND dialog) {
        EXPECT_EQ(win::GetText(dialog), L"[Scan Progress]");
        EXPECT_EQ(win::GetText(frame::WindowWithId(dialog, IDC_PROGRESS_STATUS)), L"[Scanning ...]");
        EXPECT_THAT(UntranslatedTexts(dialog), IsEmpty());
        EXPECT_FALSE(IsWindowEnabled(window.Handle()));
        test::KeepScreenshot(dialog, L"scan-progress");

        // A close message must have no effect. Pending messages are pumped before the check, so a
        // close that was merely posted would show as well.
        win::Send(dialog, WM_CLOSE);
        test::PumpPending();
        EXPECT_TRUE(IsWindowVisible(dialog));
    });
    EXPECT_TRUE(IsWindowEnabled(window.Handle()));
    EXPECT_EQ(GetFocus(), Item(IDC_LIVE_UPDATE));
    EXPECT_EQ(Rows().at(3).at(1), L"NEW <&>");
}

TEST_F(LiveList, CancelledScanKeepsTheListAndTheNextOneReplacesIt)
{
    Open(PatientDtm());
    const auto before = Rows();
    // Device 0 is polled before the scan halts at address 2. An unchanged list therefore shows
    // that the results of a cancelled scan are dropped and not merged in.
    line.ChangeDevice(0, [](loop::Device& device) { device.tag = "RENAMED"; });

    ScanAndVisitHalfWay([](HWND dialog) { Click(frame::WindowWithText(dialog, L"Cancel")); });
    // Address 3 comes after the silent device, so a poll of it would mean that the scan went on
    // after the cancel.
    EXPECT_FALSE(WasPolled(3));
    EXPECT_EQ(Rows(), before);

    Click(Item(IDC_LIVE_UPDATE));
    EXPECT_THAT(ListedAddresses(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(Rows().at(0).at(1), L"RENAMED");
}

TEST_F(LiveList, ClosedByTheFrameDuringAScanItStopsTheScan)
{
    frame::ControlWindow& window = Open(PatientDtm());
    // The frame closes the window from inside the dialog visit, while the click that started the
    // scan has not returned.
    ScanAndVisitHalfWay([&](HWND) { EXPECT_TRUE(window.Close()); });
    // The library can unload only when the closed window and its scan hold nothing in it any more.
    EXPECT_TRUE(PumpUntil([] { return test::CanUnload(L"Quelwidget.dll"); }));
    EXPECT_FALSE(WasPolled(3));
}

TEST_F(LiveList, FailedScanKeepsTheListButAnEmptyLoopEmptiesIt)
{
    // With the end address 0 the scan finds one device, so the list has a single row.
    Open(BoundDtm({{L"ScanEndAddress", L"0"}}));
    Pick(Item(IDC_LIVE_NEW_ADDRESS), L"5");
    // With the modem unplugged the scan fails, which says nothing about the devices, so the old
    // row stays. Below, the scan succeeds and finds no device, so the list is emptied and its
    // edits are disabled.
    line.SetModem(loop::ModemState::Unplugged);
    Click(Item(IDC_LIVE_UPDATE));
    EXPECT_THAT(ListedAddresses(), ElementsAre(0));

    line.SetModem(loop::ModemState::PluggedIn);
    line.SetDevices({});
    Click(Item(IDC_LIVE_UPDATE));
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_FALSE(IsUsable(Item(IDC_LIVE_NEW_ADDRESS)));
    EXPECT_FALSE(IsUsable(Button(L"Apply")));
}

TEST_F(LiveList, ChangesAddressesOnTheLoop)
{
    const frame::ControlWindow& window = Open(BoundDtm());
    EXPECT_FALSE(IsUsable(Button(L"Apply")));

    // 64 is out of range, while 63 is accepted further down.
    Type(Item(IDC_LIVE_NEW_ADDRESS), L"64");
    EXPECT_FALSE(IsUsable(Button(L"Apply")));
    ChooseAddress(1, L"9");
    // Choosing an address changes nothing on the loop before Apply.
    EXPECT_THAT(AddressesOn(line), ElementsAre(0, 1, 2, 3));
    Click(Button(L"Apply"));
    EXPECT_THAT(AddressesOn(line), ElementsAre(0, 9, 2, 3));
    EXPECT_THAT(ListedAddresses(), ElementsAre(0, 9, 2, 3));
    EXPECT_EQ(TextOf(IDC_LIVE_OLD_ADDRESS), L"9");
    EXPECT_FALSE(IsUsable(Button(L"Apply")));

    // The same row is still selected after Apply, so this moves the device from 9 to 63.
    Type(Item(IDC_LIVE_NEW_ADDRESS), L"63");
    Click(Button(L"Ok"));
    EXPECT_THAT(AddressesOn(line), ElementsAre(0, 63, 2, 3));
    EXPECT_TRUE(window.Closes());
}

TEST_F(LiveList, RefusedChangesStayPendingAndKeepTheWindowOpen)
{
    line.ChangeDevice(3, [](loop::Device& device) { device.writeProtected = true; });
    const frame::ControlWindow& window = Open(BoundDtm());

    // A swap, and a device that says no.
    ChooseAddress(0, L"1");
    // Each of the two wants an address that the other still holds, so neither change can go
    // through.
    ChooseAddress(1, L"0");
    ChooseAddress(3, L"8");
    Click(Button(L"Ok"));
    ASSERT_TRUE(window.IsOpen());
    EXPECT_THAT(AddressesOn(line), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(ListedAddresses(), ElementsAre(0, 1, 2, 3));
    // The row chosen last failed too, so it stays selected with its pending address.
    EXPECT_EQ(TextOf(IDC_LIVE_OLD_ADDRESS), L"3");
    EXPECT_EQ(TextOf(IDC_LIVE_NEW_ADDRESS), L"8");

    // A row that has nothing pending gives way to one that has.
    ClickCell(Item(IDC_LIVE_DEVICES), 2);
    // Row 2 is selected without a change of its own, so after the failed Apply the selection moves
    // to row 0, the first with a pending one.
    Click(Button(L"Apply"));
    EXPECT_EQ(TextOf(IDC_LIVE_OLD_ADDRESS), L"0");
    EXPECT_EQ(TextOf(IDC_LIVE_NEW_ADDRESS), L"1");

    // The next edit still addresses the device of its own row.
    line.ChangeDevice(3, [](loop::Device& device) { device.writeProtected = false; });
    // Moving device 0 to 7 breaks the deadlock of the swap: address 0 becomes free for device 1,
    // and device 3 now accepts 8. The result is 7, 0, 2, 8.
    ChooseAddress(0, L"7");
    Click(Button(L"Ok"));
    EXPECT_THAT(AddressesOn(line), ElementsAre(7, 0, 2, 8));
    EXPECT_TRUE(window.Closes());
}

TEST_F(LiveList, TwoDtmsEachShowTheirOwnLoop)
{
    loop::Loop otherLine({.portName = L"COM2"});
    otherLine.ChangeDevice(1, [](loop::Device& device) { device.tag = "OTHER"; });
    const HWND first = Open(BoundDtm()).Handle();
    const HWND second = Open(BoundDtm({{L"Port", L"COM2"}}, {.systemTag = L"DTM-2"})).Handle();

    // Both windows are open before either is checked, so a state shared between the two DTMs would
    // show up as the wrong tag.
    for (const auto& [window, tag] : {std::pair(first, L"TT-202"), std::pair(second, L"OTHER")}) {
        ClickCell(frame::WindowWithId(window, IDC_LIVE_DEVICES), 1);
        EXPECT_THAT(win::GetText(frame::WindowWithId(window, IDC_LIVE_INFORMATION)), HasSubstr(std::wstring(tag)));
    }
}

TEST_F(LiveList, NamesFallBackToTheIdsWhateverBecomesOfTheirFile)
{
    constexpr wchar_t kFile[] = L"HartInformation.xml";
    const struct
    {
        const char* content;
        const wchar_t* deviceType;
        // A file that is missing, empty, cut off or has a document type gives "?" for the name.
        // One that is well formed but has no entries gives an empty name. The id after the slash
        // appears in each case.
        const wchar_t* manufacturer;
    } cases[] = {
        {"<HartInformation><Manufacturers>", L"?/17", L"?/228"},
        {"", L"?/17", L"?/228"},
        {"<!DOCTYPE HartInformation><HartInformation/>", L"?/17", L"?/228"},
        {"<HartInformation/>", L"/17", L"/228"},
        {nullptr, L"?/17", L"?/228"},
    };
    Open(BoundDtm({{L"ScanEndAddress", L"0"}}));

    for (const auto& file : cases) {
        SCOPED_TRACE(testing::PrintToString(file.content));
        if (file.content != nullptr)
            Installation().Write(kFile, file.content);
        else
            std::filesystem::remove(Installation().Path(kFile));
        // The window stays open across the cases, so each scan must take up the file as it is now.
        Click(Item(IDC_LIVE_UPDATE));
        EXPECT_THAT(Rows(), ElementsAre(ElementsAre(L"0", L"PT-101", file.deviceType, file.manufacturer)));
    }
}

TEST_F(LiveList, ObserverSeesTheLoopButCannotChangeIt)
{
    Open(BoundDtm({}, {.userLevel = L"observer"}));
    // The scan at opening still runs for an observer; only a new scan and the edits are barred.
    EXPECT_THAT(ListedAddresses(), ElementsAre(0, 1, 2, 3));
    EXPECT_FALSE(IsUsable(Item(IDC_LIVE_NEW_ADDRESS)));
    EXPECT_FALSE(IsUsable(Item(IDC_LIVE_UPDATE)));
}

TEST_F(LiveList, ScansOnlyWhileTheFrameAllowsDialogs)
{
    test::ProductDtm& dtm = BoundDtm();
    // Permission is withdrawn before opening, so the scan at opening, which needs its progress
    // dialog, must not touch the line.
    dtm.AllowPrivateDialogs(false);
    Open(dtm);
    EXPECT_THAT(line.Exchanges(), IsEmpty());
    EXPECT_FALSE(IsUsable(Item(IDC_LIVE_UPDATE)));

    dtm.AllowPrivateDialogs(true);
    // The control takes up the permission while messages are pumped, so the button may become
    // usable only after a while.
    ASSERT_TRUE(PumpUntil([&] { return IsUsable(Item(IDC_LIVE_UPDATE)); }));
    Click(Item(IDC_LIVE_UPDATE));
    EXPECT_THAT(ListedAddresses(), ElementsAre(0, 1, 2, 3));
}

} // namespace
