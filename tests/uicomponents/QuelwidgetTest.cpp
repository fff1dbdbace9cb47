/*
 * Tests the control library by itself, first its registration and then each control in a plain
 * host window without a DTM. The fixture registers the server for each test and afterwards demands
 * that the library can leave the process, so a reference that leaks from a control makes the test
 * fail. The tests cover absent or unsuitable callbacks, the progress display and calls from
 * another apartment.
 */
#include "interfaces/Quelwidget.h"
#include "interfaces/Quelbridge.h"
#include "platform/com/Bstr.h"
#include "platform/Handle.h"
#include "platform/ole/ControlHost.h"
#include "tests/support/Servers.h"
#include "tools/frame/Ask.h"
#include "tools/frame/User.h"
#include "uicomponents/Resource.h"

#include <commctrl.h>
#include <gmock/gmock.h>

namespace {

using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr wchar_t kServer[] = L"Quelwidget.dll";

TEST(QuelwidgetServer, RegistersItsControlsAndLeavesNothingBehind)
{
    // The two program ids are listed separately because one does not follow from the other:
    // QS_Quelpanel.LiveListis goes with QS_Quelpanel.LiveList.1.
    const struct
    {
        std::wstring clsid;
        std::wstring progId;
        std::wstring versionedProgId;
        int toolboxBitmap;
    } controls[] = {
        {L"{53FABA30-29A6-4493-BA5A-E5E15AE2FF69}", L"QS_Quelpanel.Config", L"QS_Quelpanel.Config.1", 115},
        {L"{3A8AA08D-3378-4C3F-ABAE-6DA2E219092B}", L"QS_Quelpanel.LiveListis", L"QS_Quelpanel.LiveList.1", 102},
        {L"{E13488DE-2066-442F-A70C-79ED2C5B0171}", L"QS_Quelpanel.ProgBarCo", L"QS_Quelpanel.ProgBar.1", 112},
    };
    // Entries that exist already would not count as added, so the server must not be registered at
    // this point.
    const test::RegistryLines before = test::SnapshotRegistry();

    ASSERT_EQ(test::Regsvr32(kServer), 0);
    const test::RegistryLines added = test::Without(test::SnapshotRegistry(), before);
    const UniqueLibrary resources(LoadLibraryW(frame::ServerPath(kServer).c_str()));
    for (const auto& control : controls) {
        const std::wstring key = L"CLSID\\" + control.clsid;
        EXPECT_THAT(added, IsSupersetOf({
                               control.progId + L"\\CLSID:=" + control.clsid,
                               control.progId + L"\\CurVer:=" + control.versionedProgId,
                               key + L":AppID={0F3A8549-5192-49BD-929E-56461C93D7F7}",
                               key + L"\\TypeLib:={78F2EAB2-2F72-4627-A39A-D1E3CB1F659D}",
                               key + L"\\MiscStatus\\1:=131473",
                           }));
        // The path of the library stands between the key and the number and differs between
        // machines, so only the beginning and the end of the line are compared.
        EXPECT_THAT(added, testing::Contains(testing::Truly([&](const std::wstring& line) {
                        return line.starts_with(key + L"\\ToolboxBitmap32") &&
                               line.ends_with(L" " + std::to_wstring(control.toolboxBitmap));
                    })));
        // The number in the registry is of use only if the library really contains a bitmap with
        // that id.
        EXPECT_TRUE(FindResourceW(resources.get(), MAKEINTRESOURCEW(control.toolboxBitmap), RT_BITMAP));
    }

    ASSERT_EQ(test::Regsvr32(kServer, L"/u"), 0);
    EXPECT_THAT(test::RegistryChangesSince(before), IsEmpty());
}

// The controls on their own, without a DTM behind them. The library must be gone from the process afterwards.
class QuelwidgetControls : public testing::Test
{
protected:
    QuelwidgetControls() { frame::RegisterServer(kServer); }

    // The order matters: the window goes first because it holds the control, then COM is told to
    // unload unused libraries without its usual delay, and only then is the library looked for.
    // Pointers local to the test body are already released by now.
    ~QuelwidgetControls() override
    {
        host.reset();
        CoFreeUnusedLibrariesEx(0, 0);
        EXPECT_EQ(GetModuleHandleW(kServer), nullptr);
        frame::UnregisterServer(kServer);
    }

    // Creates a visible host window whose text names the control, and returns the requested
    // interface of that control. A further call replaces the window, while a pointer returned
    // earlier keeps its own reference.
    template <class Interface>
    com::Ptr<Interface> Host(const wchar_t* progId)
    {
        host.reset(ole::CreateHostWindow({.style = WS_POPUP | WS_VISIBLE, .rect = {0, 0, 640, 400}, .text = progId}));
        return ole::QueryHostedControl<Interface>(host.get());
    }

    HWND Item(int id) const { return frame::WindowWithId(host.get(), id); }

    win::UniqueWindow host;
};

TEST_F(QuelwidgetControls, SettingsWithoutCallbackWriteNothingAndOutliveTheirWindow)
{
    const auto settings = Host<IHARTConfigurationUI>(L"QS_Quelpanel.Config");
    EXPECT_EQ(settings->SetConfigurationCallback(nullptr), S_OK);
    // A pick in the window is enough to make the control report a modification, even though there
    // is no callback.
    frame::Pick(Item(IDC_RETRIES), L"3");
    EXPECT_TRUE(frame::Ask(settings, &IHARTConfigurationUI::get_Modified));
    EXPECT_EQ(settings->get_Modified(nullptr), E_POINTER);
    // S_FALSE, as there is nobody to write the settings to. It is a success code, so a check for
    // failure alone would not notice it.
    EXPECT_EQ(settings->UpdateHARTSettings(), S_FALSE);

    // The window is gone, but the pointer still holds the control, which must answer calls and
    // keep its library loaded.
    host.reset();
    EXPECT_EQ(settings->EnableControls(TRUE), S_OK);
    CoFreeUnusedLibrariesEx(0, 0);
    EXPECT_NE(GetModuleHandleW(kServer), nullptr);
}

TEST_F(QuelwidgetControls, LiveListRefusesWhatIsNoCallbackAndDoesNotScanWithout)
{
    const auto list = Host<IHARTLifeListUI>(L"QS_Quelpanel.LiveListis");
    // Null is refused here, unlike in the settings control, which accepts it.
    EXPECT_EQ(list->SetLifeListCallback(nullptr), E_POINTER);
    // The list is a valid COM object but does not offer the callback interface, which makes it a
    // convenient wrong argument.
    EXPECT_EQ(list->SetLifeListCallback(list.Get()), E_NOINTERFACE);
    frame::WithDialogs([&] { frame::Click(Item(IDC_LIVE_UPDATE)); }, {});
    EXPECT_EQ(list.As<IProgressNotification>()->Progress(nullptr, 0, nullptr), E_POINTER);
}

TEST_F(QuelwidgetControls, ProgressShowsKnownMessagesUntilItIsCancelled)
{
    const auto progress = Host<IProgressNotification>(L"QS_Quelpanel.ProgBarCo");
    // Sends one progress report and returns the cancel answer together with the text and the bar
    // position that are then on screen.
    const auto report = [&](const wchar_t* message, short percentage) {
        const bool cancel = frame::Ask(progress, &IProgressNotification::Progress, com::Bstr(message), percentage);
        return std::tuple(cancel, win::GetText(Item(IDC_PROGRESS_STATUS)),
                          win::Send(Item(IDC_PROGRESS_BAR), PBM_GETPOS));
    };
    using testing::FieldsAre;

    EXPECT_THAT(report(L"Scan Finished!", 100), FieldsAre(false, L"Scan Finished!", 100));
    // An unknown message clears the text, but the percentage still counts and the bar moves back
    // from 100 to 20.
    EXPECT_THAT(report(L"Something else", 20), FieldsAre(false, L"", 20));
    EXPECT_THAT(report(L"Scanning ...", 30), FieldsAre(false, L"Scanning ...", 30));
    frame::Click(Item(IDC_PROGRESS_CANCEL));
    // After the cancel the report is answered with true and otherwise ignored, so the display
    // stays at "Scanning ..." and 30 although 100 was sent.
    EXPECT_THAT(report(L"Scan Finished!", 100), FieldsAre(true, L"Scanning ...", 30));
    EXPECT_EQ(progress->Progress(nullptr, 0, nullptr), E_POINTER);
}

TEST_F(QuelwidgetControls, AreReachedFromAnotherApartmentThroughTheMergedProxy)
{
    const auto list = Host<IHARTLifeListUI>(L"QS_Quelpanel.LiveListis");
    // The calls inside run in another apartment and reach the control only through its proxy. The
    // second interface is requested from that proxy, so it needs marshalling support too.
    test::UseFromOtherApartment<IHARTLifeListUI>(list.Get(), [](const com::Ptr<IHARTLifeListUI>& proxy) {
        EXPECT_EQ(proxy->EnableControls(FALSE), S_OK);
        EXPECT_FALSE(frame::Ask(proxy.As<IHARTLifeListUI2>(), &IHARTLifeListUI2::HasAddressChanged));
    });
    // Back in the control's own apartment, this shows that the call took effect in the window and
    // did not merely return S_OK.
    EXPECT_FALSE(frame::IsUsable(Item(IDC_LIVE_UPDATE)));
}

} // namespace
