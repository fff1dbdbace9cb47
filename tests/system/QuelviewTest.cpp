/*
 * Operates the controls of the Quelview server as a frame application and its user would: a test
 * creates a DTM, opens function windows on it, types and clicks in them, and then checks the child
 * devices, the lock on the data set and the events the frame received. Notifications reach the
 * controls with some delay, so checks after a change of state pump messages until the expected
 * state shows. The later tests do without the user and cover initialisation, registration and
 * unloading of the server. Window managers are declared after their DTM and are therefore
 * destroyed before it.
 */
#include "interfaces/Quelview.h"
#include "guicontrols/Resource.h"
#include "interfaces/Quelwidget.h"
#include "interfaces/Satellite.h"
#include "platform/com/Variant.h"
#include "platform/ole/ControlHost.h"
#include "platform/ole/Himetric.h"
#include "tests/support/Product.h"
#include "tests/support/Servers.h"
#include "tests/support/WindowProbe.h"
#include "tools/frame/Ask.h"
#include "tools/frame/FunctionWindows.h"

#include <commctrl.h>
#include <exdisp.h>
#include <gmock/gmock.h>

namespace {

using namespace frame;
using testing::ElementsAre;
using testing::IsEmpty;

// Serves both as the file to register and as the module name under which the loaded server is
// looked up.
constexpr wchar_t kServer[] = L"Quelview.dll";

// Keeps two child devices ready; a test adds or attaches those it needs.
class Quelview : public test::ProductTest
{
protected:
    Quelview()
    {
        // Done for each test and not once for the suite, because the registration test ends with
        // the server unregistered.
        RegisterServer(kServer);
        RegisterServer(L"Quelwidget.dll");
    }

    const com::Ptr<DeviceDtm> pressure = com::Make<DeviceDtm>(DeviceDescription{.address = 1});
    // Differs from the other child in system tag, tag, address and name, so that the two cannot be
    // confused in a list.
    const com::Ptr<DeviceDtm> level = com::Make<DeviceDtm>(DeviceDescription{
        .systemTag = L"CHILD-2", .tag = L"LT-202", .address = 2, .name = L"Guided-wave radar level transmitter"});
};

// Goes through the windows one at a time: each must be closed, and the lock given back, before the
// next one opens.
TEST_F(Quelview, EachFunctionHostsItsControlUnderTheProductsHeader)
{
    const std::pair<Function, CLSID> kCases[] = {
        {Function::Settings, __uuidof(HARTConfigurationUI)},
        {Function::Addresses, __uuidof(EditDTMAddrDialog)},
        {Function::LiveList, __uuidof(HARTLifeListUI)},
        {Function::NewDevice, __uuidof(SetDeviceAddressDialog)},
    };
    test::ProductDtm& dtm = NewDtm();
    // Keeps the live list from scanning.
    dtm.AllowPrivateDialogs(false);
    FunctionWindows windows(dtm);
    for (const auto& [function, expected] : kCases) {
        SCOPED_TRACE(static_cast<int>(function));
        ControlWindow& window = windows.Open(function);
        // The control placed directly in the window is the adapter, which must report the function
        // it was opened for.
        EXPECT_EQ(AskText(window.Control().As<IQuelviewAdapter>(), &IQuelviewAdapter::GetFunctionId),
                  std::to_wstring(window.FunctionId()));
        CLSID hosted{};
        // The last host window found belongs to the function's own control, inside the adapter.
        // Its class is what the table gives.
        const HWND host = WindowsOfClass(window.Handle(), ole::kHostWindowClass).back();
        ole::QueryHostedControl<IPersist>(host)->GetClassID(&hosted);
        EXPECT_TRUE(hosted == expected);

        EXPECT_NE(WindowWithText(window.Handle(), L"Velmora GmbH"), nullptr);
        EXPECT_NE(WindowWithText(window.Handle(), line.PortName()), nullptr);
        // The new device dialog is the one window here with a Close button, yet all of them can be
        // left by Cancel.
        EXPECT_EQ(window.Button(L"Close") != nullptr, function == Function::NewDevice);
        // Help depends on the permission for private dialogs, which was withdrawn above.
        EXPECT_FALSE(IsUsable(window.Button(L"Help")));
        EXPECT_TRUE(dtm.GetContainer().IsLocked());

        Click(window.Button(L"Cancel"));
        EXPECT_TRUE(window.Closes());
        EXPECT_FALSE(dtm.GetContainer().IsLocked());
    }
}

// Probes one field in each of four windows, which are open side by side, while the DTM goes online
// and offline again.
TEST_F(Quelview, ControlsAreEnabledByStateUserLevelAndLock)
{
    const struct
    {
        const wchar_t* userLevel;
        bool lockGranted;
        // Editing takes both a user level that permits it and a granted lock; the second and third
        // case each lack one of them.
        bool editable;
    } kCases[] = {{L"maintenance", true, true}, {L"observer", true, false}, {L"maintenance", false, false}};

    for (const auto& [userLevel, lockGranted, editable] : kCases) {
        SCOPED_TRACE(testing::Message() << userLevel << " " << lockGranted);
        test::ProductDtm& dtm = NewDtm({.userLevel = userLevel});
        // The answer has to be set before a window opens, since opening asks for the lock.
        dtm.GetContainer().Answer(Call::LockDataSet, com::ToVariantBool(lockGranted));
        dtm.AllowPrivateDialogs(false);
        FunctionWindows windows(dtm);
        const HWND settings = WindowOfClass(windows.Open(Function::Settings).Handle(), WC_COMBOBOXW);
        const HWND children = windows.Open(Function::Addresses).Item(IDC_CHILD_LIST);
        const HWND devices = WindowOfClass(windows.Open(Function::LiveList).Handle(), WC_LISTVIEWW);
        const HWND newTag = windows.Open(Function::NewDevice).Item(IDC_NEW_DEVICE_TAG);
        // With editing allowed, settings and child list are usable while offline, the live list
        // while online, and the new tag in both. Without it, all four stay disabled whatever the
        // state.
        const auto areEnabled = [&](bool bound) {
            return IsUsable(settings) == (editable && !bound) && IsUsable(children) == (editable && !bound) &&
                   IsUsable(devices) == (editable && bound) && IsUsable(newTag) == editable;
        };

        EXPECT_TRUE(areEnabled(false));
        ASSERT_TRUE(dtm.SetCommunication());
        // The controls learn of the new state by a notification, so the check waits for it.
        EXPECT_TRUE(PumpUntil([&] { return areEnabled(true); }));
        ASSERT_TRUE(dtm.ReleaseCommunication());
        EXPECT_TRUE(PumpUntil([&] { return areEnabled(false); }));
    }
}

// Withdraws the permission and gives it back while the window is open, so the control has to
// follow in both directions.
TEST_F(Quelview, ThePermissionGovernsHelpAndTheNewAddress)
{
    test::ProductDtm& dtm = NewDtm();
    // Added before the list opens; with a child there from the start, the field for the new
    // address is usable without a click on a row.
    dtm.GetContainer().AddChild(pressure);
    FunctionWindows windows(dtm);
    ControlWindow& list = windows.Open(Function::Addresses);
    EXPECT_TRUE(IsUsable(list.Button(L"Help")));
    EXPECT_TRUE(IsUsable(list.Item(IDC_NEW_ADDRESS)));

    for (const bool allowed : {false, true}) {
        dtm.AllowPrivateDialogs(allowed);
        EXPECT_TRUE(PumpUntil([&] { return IsUsable(list.Button(L"Help")) == allowed; }));
        EXPECT_EQ(IsUsable(list.Item(IDC_NEW_ADDRESS)), allowed);
        // The list itself does not depend on the permission.
        EXPECT_TRUE(IsUsable(list.Item(IDC_CHILD_LIST)));
    }
}

// Follows a new child from the dialog that opens on its own to the address list, which was open
// all along and has to keep up.
TEST_F(Quelview, AttachingAChildOpensItsDialog)
{
    test::ProductDtm& dtm = NewDtm();
    FunctionWindows windows(dtm, Answering::AtOnce);
    ControlWindow& list = windows.Open(Function::Addresses);
    ASSERT_TRUE(dtm.AttachChild(pressure));
    ControlWindow& dialog = windows.Await(Function::NewDevice);
    EXPECT_EQ(win::GetText(dialog.Item(IDC_NEW_DEVICE_TAG)), L"PT-101");
    EXPECT_EQ(win::GetText(dialog.Item(IDC_NEW_DEVICE_ADDRESS)), L"1");

    // The field drops the tilde, turns letters into capitals and stops at 8 characters:
    // pt~-4711abc becomes PT-4711A, as the child's tag shows at the end.
    Type(dialog.Item(IDC_NEW_DEVICE_TAG), L"pt~-4711abc");
    // The expected stops in tab order, starting from the tag field that was just typed in.
    for (const HWND next : {dialog.Item(IDC_NEW_DEVICE_ADDRESS), dialog.Button(L"Help")}) {
        test::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), next);
    }
    // Nothing at all, and the first number above the range. In both cases the dialog must stay
    // open and the child must not be written to.
    for (const wchar_t* invalid : {L"", L"64"}) {
        Type(dialog.Item(IDC_NEW_DEVICE_ADDRESS), invalid);
        Click(dialog.Button(L"Ok"));
        ASSERT_TRUE(dialog.IsOpen());
        EXPECT_EQ(win::GetText(dialog.Item(IDC_NEW_DEVICE_RESTRICTION)),
                  L"The address must be an integer and between 0 and 63 (inclusive).");
        EXPECT_EQ(pressure->Events().Count(Call::SetParameters), 0u);
    }
    test::KeepScreenshot(dialog.Handle(), L"new-device");

    Type(dialog.Item(IDC_NEW_DEVICE_ADDRESS), L"63");
    // The message goes away while typing, before Ok is pressed.
    EXPECT_EQ(win::GetText(dialog.Item(IDC_NEW_DEVICE_RESTRICTION)), L"");
    Click(dialog.Button(L"Ok"));
    EXPECT_TRUE(dialog.Closes());
    EXPECT_EQ(pressure->Tag(), L"PT-4711A");
    EXPECT_EQ(pressure->Address(), L"63");

    // The list, which was empty when it opened, has the child now and can edit it.
    EXPECT_THAT(ListRows(list.Item(IDC_CHILD_LIST)),
                ElementsAre(ElementsAre(L"63", L"PT-4711A", L"Pressure transmitter", L"Example Instruments")));
    ClickCell(list.Item(IDC_CHILD_LIST), 0);
    EXPECT_TRUE(IsUsable(list.Item(IDC_NEW_ADDRESS)));

    ASSERT_TRUE(dtm.DetachChild(pressure->SystemTag()));
    // Detaching must also clear the old address, which belonged to the row that is gone.
    EXPECT_THAT(ListRows(list.Item(IDC_CHILD_LIST)), IsEmpty());
    EXPECT_EQ(win::GetText(list.Item(IDC_OLD_ADDRESS)), L"");
}

// A refused change must neither close the dialog nor get lost: once the child agrees, the same
// input is applied without being typed again.
TEST_F(Quelview, WhatANewChildRefusesStaysPending)
{
    test::ProductDtm& dtm = NewDtm();
    FunctionWindows windows(dtm);
    ASSERT_TRUE(dtm.AttachChild(pressure));
    ControlWindow& dialog = windows.Await(Function::NewDevice);

    // Tag and address are refused in separate rounds, as each can be the one change pending.
    for (const auto& [field, text] : {std::pair{IDC_NEW_DEVICE_TAG, L"NEW"}, {IDC_NEW_DEVICE_ADDRESS, L"9"}}) {
        Type(dialog.Item(field), text);
        pressure->Refuse(Call::SetParameters);
        Click(dialog.Button(L"Ok"));
        EXPECT_EQ(dtm.Events().Count(Call::CloseActiveXControlRequest), 0u);
        ASSERT_TRUE(dialog.IsOpen());
        pressure->Agree(Call::SetParameters);
        // Apply writes the pending change and leaves the dialog open for the next round.
        Click(dialog.Button(L"Apply"));
    }
    EXPECT_EQ(pressure->Tag(), L"NEW");
    EXPECT_EQ(pressure->Address(), L"9");

    // Clears the earlier calls, so that the count below covers the last Ok alone. With nothing
    // left to apply, it must close the dialog without writing to the child.
    pressure->Events().Clear();
    Click(dialog.Button(L"Ok"));
    EXPECT_TRUE(dialog.Closes());
    EXPECT_EQ(pressure->Events().Count(Call::SetParameters), 0u);
}

// The tag has 14 characters and small letters, more than the field can show. Since the user
// changes just the address, the shortened text in the field must not be written back as the tag.
TEST_F(Quelview, ATagThatTheFieldCannotHoldSurvivesAChangeOfAddress)
{
    test::ProductDtm& dtm = NewDtm();
    FunctionWindows windows(dtm);
    const auto child = com::Make<DeviceDtm>(DeviceDescription{.tag = L"Boiler 2 inlet"});
    ASSERT_TRUE(dtm.AttachChild(child));
    ControlWindow& dialog = windows.Await(Function::NewDevice);

    Type(dialog.Item(IDC_NEW_DEVICE_ADDRESS), L"4");
    Click(dialog.Button(L"Ok"));
    EXPECT_TRUE(dialog.Closes());
    EXPECT_EQ(child->Address(), L"4");
    EXPECT_EQ(child->Tag(), L"Boiler 2 inlet");
}

TEST_F(Quelview, TheAddressListChangesAddressesAndKeepsARefusedOnePending)
{
    test::ProductDtm& dtm = NewDtm();
    dtm.GetContainer().AddChild(pressure);
    dtm.GetContainer().AddChild(level);
    FunctionWindows windows(dtm);
    ControlWindow& window = windows.Open(Function::Addresses);
    const HWND list = window.Item(IDC_CHILD_LIST);
    const HWND newAddress = window.Item(IDC_NEW_ADDRESS);
    // True as soon as one of the two buttons is usable, so a false result means that both are
    // disabled.
    const auto canApply = [&] { return IsUsable(window.Button(L"Ok")) || IsUsable(window.Button(L"Apply")); };

    EXPECT_EQ(win::GetStyle(list) & WS_HSCROLL, 0u);
    EXPECT_FALSE(canApply());
    // On the way to 64 the field holds 6, which is a valid address. It must not stay pending for
    // the first child once the text has become invalid.
    Type(newAddress, L"64");
    EXPECT_FALSE(canApply());
    // Row 1 is the second child, as the rows follow the order in which the children were added.
    ClickCell(list, 1);
    Pick(newAddress, L"12");
    test::KeepScreenshot(window.Handle(), L"address-list");
    Click(window.Button(L"Apply"));
    EXPECT_EQ(pressure->Address(), L"1") << "the 6 of 64";
    EXPECT_EQ(level->Address(), L"12");
    // After a successful Apply the new address becomes the old one, and nothing is pending any
    // more.
    EXPECT_EQ(win::GetText(window.Item(IDC_OLD_ADDRESS)), L"12");
    EXPECT_FALSE(canApply());

    level->Refuse(Call::SetParameters);
    Type(newAddress, L"13");
    Click(window.Button(L"Ok"));
    EXPECT_EQ(dtm.Events().Count(Call::CloseActiveXControlRequest), 0u);
    ASSERT_TRUE(window.IsOpen());
    // After the refusal the row and the old address still show 12, what the device really has,
    // while the field keeps the 13 that was asked for.
    EXPECT_EQ(ListRows(list).at(1).at(0), L"12");
    EXPECT_EQ(win::GetText(window.Item(IDC_OLD_ADDRESS)), L"12");
    EXPECT_EQ(win::GetText(newAddress), L"13");

    level->Agree(Call::SetParameters);
    // Nothing is typed again: the pending 13 goes through now that the device agrees.
    Click(window.Button(L"Ok"));
    EXPECT_TRUE(window.Closes());
    EXPECT_EQ(level->Address(), L"13");
}

TEST_F(Quelview, TheAddressListTellsChildrenApartThatLookAlike)
{
    test::ProductDtm& dtm = NewDtm();
    // Same address as the other child and the same default description, so that the system tag is
    // what tells them apart.
    const auto twin = com::Make<DeviceDtm>(DeviceDescription{.systemTag = L"TWIN", .address = 1});
    dtm.GetContainer().AddChild(pressure);
    dtm.GetContainer().AddChild(twin);
    FunctionWindows windows(dtm);
    ControlWindow& window = windows.Open(Function::Addresses);
    // Returns both addresses, the first child's before the twin's, so that a change to the wrong
    // one shows up: "1 5" means that the twin alone was moved.
    const auto apply = [&](const wchar_t* address) {
        Pick(window.Item(IDC_NEW_ADDRESS), address);
        Click(window.Button(L"Apply"));
        return pressure->Address() + L" " + twin->Address();
    };

    ClickCell(window.Item(IDC_CHILD_LIST), 1);
    EXPECT_EQ(apply(L"5"), L"1 5");
    // Makes the two look alike again, so the row that was selected must still lead to the twin.
    EXPECT_EQ(apply(L"1"), L"1 1");

    // The twin now has address 2 while its row still shows 1, which fits the other child. Applying
    // 7 must change neither of them.
    twin->SetDocument(level->Document());
    EXPECT_EQ(apply(L"7"), L"1 2") << "The row is out of date, and the other child is no substitute";
}

TEST_F(Quelview, AListGrowsWithTheWindowAndScrollsBelowItsOwnSize)
{
    test::ProductDtm& dtm = NewDtm();
    FunctionWindows windows(dtm);
    ControlWindow& window = windows.Open(Function::Addresses);
    // Pumps the messages after resizing, so that the layout is done before the list is measured.
    const auto listSizeIn = [&](SIZE size) {
        window.Resize(size);
        PumpPending();
        const RECT rect = win::ScreenRect(window.Item(IDC_CHILD_LIST));
        return SIZE{win::Width(rect), win::Height(rect)};
    };
    const SIZE large = listSizeIn({800, 600});
    // The list takes up the whole difference: 50 pixels in width and 30 in height.
    EXPECT_EQ(listSizeIn({850, 630}), (SIZE{large.cx + 50, large.cy + 30}));
    const SIZE smallest = listSizeIn({400, 300});
    // Below a certain size the list no longer shrinks with its window. The comparison after this
    // one makes sure that the limit is not simply the size it had in the large window.
    EXPECT_EQ(listSizeIn({300, 250}), smallest);
    EXPECT_LT(smallest.cx, large.cx);
}

TEST_F(Quelview, OnlyTheListsStayAtTheirFirstSizeInASmallWindow)
{
    // How a hosted control reacts to its window: keeping its first size, growing beyond it without
    // going below it, or taking the window's size in both directions.
    enum class Fit
    {
        KeepsItsSize,
        NoSmallerThanAtFirst,
        FollowsTheWindow,
    };
    const std::pair<Function, Fit> kCases[] = {
        {Function::Settings, Fit::KeepsItsSize},
        {Function::Addresses, Fit::NoSmallerThanAtFirst},
        {Function::LiveList, Fit::NoSmallerThanAtFirst},
        {Function::NewDevice, Fit::FollowsTheWindow},
    };
    const auto sizeOf = [](const RECT& rect) { return SIZE{win::Width(rect), win::Height(rect)}; };
    test::ProductDtm& dtm = NewDtm();
    dtm.AllowPrivateDialogs(false);
    FunctionWindows windows(dtm);
    for (const auto& [function, fit] : kCases) {
        SCOPED_TRACE(static_cast<int>(function));
        ControlWindow& window = windows.Open(function);
        const HWND host = WindowsOfClass(window.Handle(), ole::kHostWindowClass).back();
        // The size that the control asks for.
        SIZE first{};
        ASSERT_EQ(ole::QueryHostedControl<IOleObject>(host)->GetExtent(DVASPECT_CONTENT, &first), S_OK);
        // The extent comes in HIMETRIC units, while windows are measured in pixels.
        first = ole::ToPixels(first);
        const auto expected = [&](SIZE client) {
            switch (fit) {
            case Fit::KeepsItsSize:
                return first;
            case Fit::NoSmallerThanAtFirst:
                // Width and height are decided separately. With a first size of 400 x 300, a
                // client area of 500 x 200 would give 500 x 300.
                return SIZE{std::max(client.cx, first.cx), std::max(client.cy, first.cy)};
            case Fit::FollowsTheWindow:
                break;
            }
            return client;
        };

        // One size meant to lie below the first size and one with plenty of room.
        for (const SIZE windowSize : {SIZE{300, 300}, SIZE{1200, 900}}) {
            window.Resize(windowSize);
            PumpPending();
            // Measured on the host's parent, because the window's own size includes parts that the
            // control does not get.
            const SIZE client = sizeOf(win::ClientRect(GetParent(host)));
            // Makes sure that the small window is really too small in both directions; otherwise
            // the lists would pass without having been tested at their limit.
            if (windowSize.cx < first.cx) {
                ASSERT_TRUE(client.cx < first.cx && client.cy < first.cy) << client.cx << " x " << client.cy;
            }
            EXPECT_EQ(sizeOf(win::ScreenRect(host)), expected(client))
                << "in " << client.cx << " x " << client.cy << ", first " << first.cx << " x " << first.cy;
        }
        Click(window.Button(L"Cancel"));
        EXPECT_TRUE(window.Closes());
    }
}

// The page must load in the browser inside the control, and the browser must not leave it.
TEST_F(Quelview, AboutShowsItsPageWithoutLockingAndCloses)
{
    test::ProductDtm& dtm = NewDtm();
    FunctionWindows windows(dtm, Answering::AtOnce);
    ControlWindow& about = windows.Open(Function::About);
    EXPECT_FALSE(dtm.GetContainer().IsLocked());
    EXPECT_TRUE(std::filesystem::exists(ServerPath(L"CompanyWebsite.htm")));
    {
        // Lives in a block of its own, so the browser is released before the window closes.
        const auto browser = ole::QueryHostedControl<IWebBrowser2>(about.Item(IDC_ABOUT_BROWSER));
        const auto location = [&] { return AskText(browser, &IWebBrowser2::get_LocationURL); };
        // Loading runs asynchronously and needs messages to be pumped.
        EXPECT_TRUE(PumpUntil([&] { return location().ends_with(L"CompanyWebsite.htm"); })) << location();

        com::Variant none;
        // Asks for another existing file. The location must still be the page after pumping, which
        // shows that the navigation was suppressed and not merely slow.
        browser->Navigate(com::Bstr(ServerPath(L"NLSFile.xml").wstring()), &none, &none, &none, &none);
        PumpPending();
        EXPECT_TRUE(location().ends_with(L"CompanyWebsite.htm")) << location();
    }
    test::KeepScreenshot(about.Handle(), L"about");
    Click(about.Button(L"Close"));
    EXPECT_TRUE(about.Closes());
}

// Runs every combination of four functions and three orders, each with a new DTM because the DTM
// is released in every round. Between the steps the control must keep answering notifications with
// S_OK.
TEST_F(Quelview, AControlSurvivesAnyOrderOfClosing)
{
    enum class First
    {
        Control,
        Window,
        Dtm,
    };
    const com::Variant state(L"<DTMInfo state='Online' isPrivateDialogEnabled='0'/>");
    for (const Function function : {Function::Settings, Function::Addresses, Function::NewDevice, Function::About}) {
        for (const First first : {First::Control, First::Window, First::Dtm}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(function) << " " << static_cast<int>(first));
            test::ProductDtm& dtm = NewDtm();
            dtm.GetContainer().AddChild(pressure);
            FunctionWindows windows(dtm);
            ControlWindow& window = windows.Open(function);
            // A reference of the test's own, so that the control can still be called when window
            // and DTM are gone.
            const auto control = window.Control();
            const auto notify = [&] { EXPECT_EQ(control.As<IUpdateUI>()->UpdateUI(1, state), S_OK); };

            if (first == First::Window) {
                window.Abandon();
            } else if (first == First::Dtm) {
                EXPECT_TRUE(dtm.Release());
            }
            notify();
            EXPECT_TRUE(Ask(control, &IDtmActiveXControl::PrepareToRelease));
            // Preparing for release must give the lock back, whichever part went first.
            EXPECT_FALSE(dtm.GetContainer().IsLocked());
            notify();
            // Releases the DTM once per round: where it went first, that has already happened and
            // the right-hand side is skipped.
            EXPECT_TRUE(first == First::Dtm || dtm.Release());
            EXPECT_TRUE(window.Close());
            // By now the window is closed and the DTM released, and the reference held here is
            // what keeps the control alive.
            notify();
        }
    }
}

// The child's handler closes all windows from inside the SetParameters call that the Ok button
// caused, so the control's code returns into a window that no longer exists. The address must be
// set all the same.
TEST_F(Quelview, TheFrameMayCloseTheWindowInTheMiddleOfApply)
{
    test::ProductDtm& dtm = NewDtm();
    FunctionWindows windows(dtm, Answering::AtOnce);
    pressure->On(Call::SetParameters, [&](const Event&) { windows.CloseAll(); });

    ASSERT_TRUE(dtm.AttachChild(pressure));
    ControlWindow& dialog = windows.Await(Function::NewDevice);
    Type(dialog.Item(IDC_NEW_DEVICE_ADDRESS), L"7");
    Click(dialog.Button(L"Ok"));
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(pressure->Address(), L"7");

    // The handler is still in place, and the child attached above is now in the list, so the
    // second control goes through the same situation.
    ControlWindow& list = windows.Open(Function::Addresses);
    Type(list.Item(IDC_NEW_ADDRESS), L"8");
    Click(list.Button(L"Ok"));
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(pressure->Address(), L"8");
}

// Tries no value, a number, an object, XML that is cut off, and a document with neither a state
// nor a permission. After each, the controls must be as usable as before.
TEST_F(Quelview, ANotificationThatIsNoStateDocumentChangesNothing)
{
    test::ProductDtm& dtm = NewDtm();
    FunctionWindows windows(dtm);
    ControlWindow& window = windows.Open(Function::Addresses);
    for (const com::Variant& data :
         {com::Variant(), com::Variant(0x1234L), com::Variant(pressure->GetUnknown()),
          com::Variant(L"<DTMInfo state='Online'"), com::Variant(L"<DTMInfo dataSetState='validModified'/>")}) {
        window.Control().As<IUpdateUI>()->UpdateUI(1, data);
        EXPECT_TRUE(IsUsable(window.Item(IDC_CHILD_LIST)));
        EXPECT_TRUE(IsUsable(window.Button(L"Help")));
    }
}

TEST_F(Quelview, InitRefusesWhatItCannotWorkWith)
{
    test::ProductDtm& dtm = NewDtm();
    const std::wstring call = FunctionCallDocument(static_cast<int>(Function::Addresses));
    // Init must not report success in any of these cases, but the returned code tells them apart:
    // S_OK may come with a result of false, so a caller has to look at both.
    const struct
    {
        const wchar_t* progId;
        IDtm* dtm;
        std::wstring call;
        HRESULT expected;
    } kCases[] = {
        {L"QS_Quelview.GUIAdapter", nullptr, call, S_OK},
        {L"QS_Quelview.GUIAdapter", pressure.Get(), call, E_NOINTERFACE},
        {L"QS_Quelview.GUIAdapter", dtm.Dtm().Get(), L"<FDT", E_FAIL},
        {L"QS_Quelview.GUIAdapter", dtm.Dtm().Get(), L"<FDT/>", S_OK},
        // It has no window.
        {L"QS_Quelview.GUIAdapter", dtm.Dtm().Get(), call, E_FAIL},
        {L"QS_Quelview.About", dtm.Dtm().Get(), L"<FDT/>", S_OK},
        {L"QS_Quelview.About", pressure.Get(), call, S_OK},
    };
    for (const auto& refused : kCases) {
        SCOPED_TRACE(&refused - kCases);
        // Created without a window around it and new for each case, so that no earlier Init has an
        // effect.
        const auto control = com::CreateInstance<IDtmActiveXControl>(refused.progId);
        VARIANT_BOOL result = VARIANT_FALSE;
        EXPECT_EQ(control->Init(com::Bstr(L"1"), com::Bstr(refused.call), refused.dtm, &result), refused.expected);
        EXPECT_EQ(result, VARIANT_FALSE);
        // A failed Init must not leave the data set locked.
        EXPECT_FALSE(dtm.GetContainer().IsLocked());
    }

    // Without Init there is no DTM behind the control, and the calls have to return an error code
    // instead of using one.
    const auto unconnected = com::CreateInstance<IHARTGuiCallback>(L"QS_Quelview.GUIAdapter");
    EXPECT_EQ(unconnected->SendSaveRequest(), E_POINTER);
    EXPECT_EQ(unconnected->Scan(nullptr), E_NOINTERFACE);
}

TEST_F(Quelview, Regsvr32RegistersItAndLeavesNothingBehind)
{
    // The fixture has just registered the server, so it is removed first to get a registry without
    // it for comparison.
    ASSERT_EQ(test::Regsvr32(kServer, L"/u"), 0);
    const test::RegistryLines before = test::SnapshotRegistry();
    EXPECT_TRUE(std::ranges::none_of(before, [](const auto& entry) { return entry.find(L"Quelview") != entry.npos; }));

    ASSERT_EQ(test::Regsvr32(kServer), 0);
    // Looks at the lines added by the registration. A superset is enough, so further entries do
    // not fail the test.
    EXPECT_THAT(test::Without(test::SnapshotRegistry(), before),
                testing::IsSupersetOf({
                    L"AppID\\QS_Quelview.DLL:AppID={E62887CA-4A24-4501-8A20-F1CDF6360E48}",
                    L"QS_Quelview.GUIAdapter.1\\CLSID:={90C71F5F-9E85-487C-9195-9A23DD02C31A}",
                    L"QS_Quelview.SetAddrDialog.1\\CLSID:={498D833C-A11D-4341-B42B-F2F0C4945B1C}",
                    L"QS_Quelview.AddrDialog.1\\CLSID:={E5D03CC0-41D3-43AA-BCC0-463C4CD9C003}",
                    L"QS_Quelview.About.1\\CLSID:={25141DC3-7BB1-4F82-8927-36F796C9105B}",
                    L"CLSID\\{90C71F5F-9E85-487C-9195-9A23DD02C31A}\\MiscStatus\\1:=131473",
                }));
    {
        // While this object exists the server stays loaded, which the module handle below needs.
        // The block releases it before the server is unregistered.
        const auto list = com::CreateInstance<IEditDTMAddrDialog2>(L"QS_Quelview.AddrDialog");
        EXPECT_FALSE(test::CanUnload(kServer));
        for (const int id : {IDB_ADAPTER, IDB_NEW_DEVICE, IDB_ADDRESS_LIST, IDB_ABOUT}) {
            EXPECT_NE(FindResourceW(GetModuleHandleW(kServer), MAKEINTRESOURCEW(id), RT_BITMAP), nullptr) << id;
        }
        // Only the library's own proxy code can marshal this interface.
        test::UseFromOtherApartment<IEditDTMAddrDialog2>(
            list.Get(), [](const auto& proxy) { EXPECT_FALSE(Ask(proxy, &IEditDTMAddrDialog2::HasAddressChanged)); });
    }

    ASSERT_EQ(test::Regsvr32(kServer, L"/u"), 0);
    // Compares with the state before registration, so an entry that was left over or removed in
    // excess would show.
    EXPECT_THAT(test::RegistryChangesSince(before), IsEmpty());
}

// The second round shows that the server works again after it has been unloaded once. The DTM
// lives through both rounds and so must not keep the server loaded itself.
TEST_F(Quelview, UnloadsAndLoadsAgain)
{
    test::ProductDtm& dtm = NewDtm();
    for (int round = 0; round < 2; ++round) {
        {
            // The block closes the windows and releases their controls; a control still alive
            // would keep the server in memory.
            FunctionWindows windows(dtm);
            EXPECT_TRUE(IsUsable(windows.Open(Function::Addresses).Item(IDC_CHILD_LIST)));
        }
        ASSERT_TRUE(PumpUntil([] {
            // A delay of 0 asks COM to unload at once. The call is repeated until the module is
            // gone, since the last references may be released while messages are pumped.
            CoFreeUnusedLibrariesEx(0, 0);
            return GetModuleHandleW(kServer) == nullptr;
        }));
    }
}

} // namespace
