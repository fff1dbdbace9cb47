/*
 * Tests the log control inside a simulated frame: what it shows, how it saves, how it closes, and
 * how its server registers. Text reaches the control through UpdateUI or from real traffic of a
 * device on the channel. Saving opens modal dialogs, so a test hands over a list of visits, which
 * act on the dialogs in turn while the click on the button is still running. Results are read from
 * the box, from the files in a temporary folder and from the errors that the frame has recorded.
 */
#include "interfaces/Quellog.h"
#include "interfaces/Satellite.h"
#include "platform/com/Variant.h"
#include "platform/Handle.h"
#include "tests/support/Product.h"
#include "tests/support/Servers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProbe.h"
#include "tools/frame/Ask.h"
#include "tools/frame/FunctionWindows.h"

#include <gmock/gmock.h>

#include <commctrl.h>
#include <ocidl.h>

namespace {

using frame::Call;
using frame::Click;
using frame::IsUsable;
using frame::WithDialogs;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kServer[] = L"Quellog.dll";
constexpr long kLogText = 13;

// Gives the raw bytes of the text, two for each wchar_t on Windows, without a byte order mark.
// "log" becomes six bytes, so comparing a file with it also rules out a mark at its start.
std::string Utf16(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

// The button is captured by value, because the visit runs after this function has returned.
frame::DialogVisit Press(int button)
{
    return [=](HWND dialog) { Click(GetDlgItem(dialog, button)); };
}

frame::DialogVisit EnterName(const std::wstring& path)
{
    return [=](HWND dialog) {
        // The dialog may hold several edit fields, and the first usable one is taken for the name.
        // There must be one, since the result of the search is dereferenced unchecked.
        const std::vector<HWND> fields = frame::WindowsOfClass(dialog, WC_EDITW);
        win::SetText(*std::ranges::find_if(fields, IsUsable), path);
        Press(IDOK)(dialog);
    };
}

class LogView : public test::ProductTest
{
protected:
    static void SetUpTestSuite() { frame::RegisterServer(kServer); }

    void TearDown() override
    {
        // The windows go before the base class tears down the DTM that they use.
        windows.reset();
        ProductTest::TearDown();
    }

    // Replaces the pointer, so a test that opens a second window works on the new one from then
    // on.
    void Open() { window = &windows->Open(frame::Function::Log); }
    HWND Button(const wchar_t* text) const { return window->Button(text); }
    HWND Box() const { return frame::WindowOfClass(window->Handle(), L"RichEdit20W"); }
    std::wstring Text() const { return win::GetText(Box()); }
    void Log(const std::wstring& text)
    {
        com::Check(window->Control().As<IUpdateUI>()->UpdateUI(kLogText, com::Variant(text)));
    }
    std::vector<std::wstring> Errors() const { return dtm.Events().Arguments(Call::OnErrorMessage, 1); }

    // The visits are matched to the dialogs in order; an empty list stands for a click that opens
    // none.
    void Save(std::vector<frame::DialogVisit> visits)
    {
        WithDialogs([&] { Click(Button(L"Save Log")); }, std::move(visits));
    }

    // Must stay ahead of windows, which is initialised from it.
    test::ProductDtm& dtm = BoundDtm();
    std::optional<frame::FunctionWindows> windows{dtm};
    frame::ControlWindow* window = nullptr;
    test::TempFolder folder;
};

TEST_F(LogView, ShowsTheTrafficUntilItIsCleared)
{
    Open();
    const auto device = com::Make<frame::DeviceDtm>(frame::DeviceDescription{.address = 2});
    const auto channel = dtm.ChannelAs<IFdtCommunication>();
    ASSERT_TRUE(device->Connect(*channel));
    ASSERT_TRUE(device->Exchange(*channel, 128, L"C0FFEE"));
    // The traffic is logged while messages are pumped, so the test waits for the last text it
    // needs before it reads the box.
    ASSERT_TRUE(test::PumpUntil([&] { return Text().find(L"command 128, status") != std::wstring::npos; }));
    ASSERT_TRUE(device->Disconnect(*channel));

    const std::wstring text = Text();
    std::size_t position = 0;
    for (const wchar_t* part : {L"Request  address 2, command 0", L"\r\n", L"Reply", L"Request", L"C0 FF EE", L"\r\n",
                                L"Reply", L"C0 FF EE"}) {
        // Each search starts where the last part was found, which checks the order as well. No
        // part begins like the one before it, so a part cannot match at the same place again.
        position = text.find(part, position);
        ASSERT_NE(position, text.npos) << part << " in " << text;
    }
    // The user cannot type into the box.
    frame::Type(Box(), L"typed");
    EXPECT_EQ(Text(), text);

    Click(Button(L"Clear Log"));
    EXPECT_EQ(Text(), L"");

    // Whatever the user has selected, text goes to the end.
    Log(L"a\r\nb");
    // Selects the "a". Text put in at the selection would give "c\r\nb" instead.
    win::Send(Box(), EM_SETSEL, 0, 1);
    Log(L"c");
    EXPECT_EQ(Text(), L"a\r\nbc");
}

TEST_F(LogView, SavesALongLogExactly)
{
    Open();
    std::wstring expected;
    for (int number = 0; expected.size() < 100'000; ++number) {
        // The degree sign and the omega need more than ASCII, and the braces with \par look like
        // rich text markup. All of it must be saved as plain characters.
        const std::wstring text =
            std::to_wstring(number) + L" \u00B0C \u03A9 {\\par} " + std::wstring(300, L'F') + L"\r\n";
        Log(text);
        expected += text;
    }
    Save({EnterName(folder.Path(L"long"))});

    const std::string saved = folder.Read(L"long.txt");
    // Twice the length leaves no room for a byte order mark or for altered line breaks.
    EXPECT_EQ(saved.size(), expected.size() * 2);
    // The plain comparison keeps a failure from printing both texts, which have some 200,000 bytes
    // each.
    EXPECT_TRUE(saved == Utf16(expected));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LogView, GivesOnlyANewFileTheTextEnding)
{
    // The dot in the folder's name must not be taken for the ending of the file.
    std::filesystem::create_directory(folder.Path(L"logs.old"));
    // The old content has 23 bytes and the new one 6, so a file that was overwritten but not
    // shortened would fail the comparison.
    folder.Write(L"existing", "a longer, older content");
    Open();
    Log(L"log");

    // An ending counts in capitals too, while another one such as .log is kept and gets .txt
    // behind it.
    for (const auto& [typed, written] : {std::pair{L"trace.TXT", L"trace.TXT"},
                                         {L"trace.log", L"trace.log.txt"},
                                         {L"logs.old\\trace", L"logs.old\\trace.txt"}}) {
        Save({EnterName(folder.Path(typed))});
        EXPECT_EQ(folder.Read(written), Utf16(L"log")) << typed;
    }
    // A name without an ending that belongs to an existing file is used as it is, after the
    // question about replacing it.
    Save({EnterName(folder.Path(L"existing")), Press(IDYES)});
    EXPECT_EQ(folder.Read(L"existing"), Utf16(L"log"));
}

TEST_F(LogView, AsksBeforeItReplacesTheFileThatIsFinallyNamed)
{
    const std::wstring path = folder.Write(L"trace.txt", "precious");
    Open();
    Log(L"log");

    const auto refuse = [&](HWND question) {
        // The user typed "trace", but the question must name trace.txt, the file that would be
        // lost.
        EXPECT_NE(frame::WindowWithText(question, path + L"\n\nThis file already exists. Do you want to replace it?"),
                  nullptr);
        Press(IDNO)(question);
    };
    // After No the file dialog is there again, so a third visit has to cancel it.
    Save({EnterName(folder.Path(L"trace")), refuse, Press(IDCANCEL)});
    EXPECT_EQ(folder.Read(L"trace.txt"), "precious");

    Save({EnterName(folder.Path(L"trace")), Press(IDYES)});
    EXPECT_EQ(folder.Read(L"trace.txt"), Utf16(L"log"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LogView, TellsTheFrameOfAFileThatCannotBeCreated)
{
    const std::wstring path = folder.Write(L"busy.txt", "in use");
    // The handle shares the file for reading only, so opening it for writing fails as long as the
    // handle lives, here until the test ends.
    const UniqueHandle reader =
        AdoptFileHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    Open();
    Log(L"log");

    Save({EnterName(path), Press(IDYES)});
    ASSERT_TRUE(dtm.Events().WaitFor(Call::OnErrorMessage));
    EXPECT_THAT(Errors(), ElementsAre(L"The log file could not be created."));
    // A failed save leaves the log in the box.
    EXPECT_EQ(Text(), L"log");
}

TEST_F(LogView, OpensNoDialogWithoutPermission)
{
    Open();
    dtm.AllowPrivateDialogs(false);
    // The change reaches the control while messages are pumped, and the Help button shows when it
    // has arrived.
    ASSERT_TRUE(test::PumpUntil([&] { return !IsUsable(Button(L"Help")); }));
    // No dialog may open, and the frame must be told the reason.
    Save({});
    ASSERT_TRUE(dtm.Events().WaitFor(Call::OnErrorMessage));
    EXPECT_THAT(Errors(), ElementsAre(L"The frame application does not allow the DTM to open a dialog."));

    ASSERT_TRUE(window->Close());
    // A window opened without permission starts with the buttons that need a dialog disabled.
    // Clear Log needs none and stays usable.
    Open();
    EXPECT_FALSE(IsUsable(Button(L"Help")));
    EXPECT_FALSE(IsUsable(Button(L"Save Log")));
    EXPECT_TRUE(IsUsable(Button(L"Clear Log")));

    dtm.AllowPrivateDialogs(true);
    EXPECT_TRUE(test::PumpUntil([&] { return IsUsable(Button(L"Help")); }));
}

TEST_F(LogView, HelpOpensTheViewer)
{
    Open();
    Click(Button(L"Help"));
    const auto viewer = [] { return FindWindowW(L"HH Parent", nullptr); };
    ASSERT_TRUE(test::PumpUntil([&] { return viewer() != nullptr; }));
    // Send returns after the message has been handled, so the viewer must be gone at once.
    // Otherwise the second wait below would find the first viewer again.
    win::Send(viewer(), WM_CLOSE);

    // A function without a page of its own gets the start page.
    ASSERT_EQ(viewer(), nullptr);
    dtm.Delegate()->ShowHelp(com::Bstr(L"5"));
    ASSERT_TRUE(test::PumpUntil([&] { return viewer() != nullptr; }));
    win::Send(viewer(), WM_CLOSE);
}

TEST_F(LogView, ClosesThroughTheFrame)
{
    // The frame may answer the request to close later or within the call itself, and in both cases
    // the container's lock must be given back.
    for (const auto answering : {frame::Answering::Later, frame::Answering::AtOnce}) {
        windows->SetAnswering(answering);
        Open();
        Click(Button(L"Close"));
        EXPECT_TRUE(window->Closes());
        EXPECT_FALSE(dtm.GetContainer().IsLocked());
    }
}

TEST_F(LogView, SurvivesTheFrameClosingItWhileItAsksForAFile)
{
    Open();
    Save({[&](HWND dialog) {
        // The control is released and closed while its file dialog is still open in the Save
        // click. The dialog is then confirmed all the same, and the file must not be written.
        ASSERT_TRUE(frame::Ask(window->Control(), &IDtmActiveXControl::PrepareToRelease));
        com::Check(window->Control().As<IOleObject>()->Close(OLECLOSE_NOSAVE));
        EnterName(folder.Path(L"late.txt"))(dialog);
    }});
    EXPECT_FALSE(std::filesystem::exists(folder.Path(L"late.txt")));
}

TEST_F(LogView, IgnoresTextThatComesAfterItsWindowHasGone)
{
    Open();
    // This reference keeps the control alive after its window has been abandoned. Late text must
    // still succeed, and the control must still agree to its release.
    const auto control = window->Control();
    window->Abandon();
    EXPECT_EQ(control.As<IUpdateUI>()->UpdateUI(kLogText, com::Variant(L"late")), S_OK);
    EXPECT_TRUE(frame::Ask(control, &IDtmActiveXControl::PrepareToRelease));
}

TEST_F(LogView, BoxFollowsTheSizeOfTheControl)
{
    Open();
    const RECT before = win::ScreenRect(Box());
    const RECT client = win::ClientRect(window->Handle());
    // The box must grow by exactly what the control gains, 200 by 100, with its upper left corner
    // in place.
    window->Resize({client.right + 200, client.bottom + 100});
    EXPECT_EQ(win::ScreenRect(Box()), (RECT{before.left, before.top, before.right + 200, before.bottom + 100}));
}

TEST(Quellog, RegistersItsControlAndLeavesNothingBehind)
{
    // An earlier registration would hide the new entries from the comparison, so it is removed
    // first. The result goes unchecked, since there may be nothing to remove.
    test::Regsvr32(kServer, L"/u");
    const test::RegistryLines before = test::SnapshotRegistry();

    ASSERT_EQ(test::Regsvr32(kServer), 0);
    const std::wstring clsid = L"{9E67D44E-8DCB-4D51-B80E-341AC500D455}";
    // Other new entries are allowed; these must be among them.
    EXPECT_THAT(test::Without(test::SnapshotRegistry(), before),
                testing::IsSupersetOf(std::vector<std::wstring>{
                    L"AppID\\{AEC7BEE0-5A8D-4237-B8B0-982BEB353C4E}:=QS_Quellog",
                    L"AppID\\QS_Quellog.DLL:AppID={AEC7BEE0-5A8D-4237-B8B0-982BEB353C4E}",
                    L"QS_Quelscribe.LogView\\CurVer:=QS_Quelscribe.LogView.1",
                    L"QS_Quelscribe.LogView.1\\CLSID:=" + clsid,
                    L"CLSID\\" + clsid + L":=CommLogView Class",
                    L"CLSID\\" + clsid + L"\\MiscStatus\\1:=131473",
                    L"CLSID\\" + clsid + L"\\TypeLib:={F42A5D48-895C-41EE-AB1B-A872997ADB44}",
                }));
    {
        const auto control = com::CreateInstance<ICommLogView>(L"QS_Quelscribe.LogView.1");
        // Asking for IDispatch must lead to the same interface pointer as IUpdateUI.
        EXPECT_EQ(control.As<IDispatch>().Get(), control.As<IUpdateUI>().Get());
        EXPECT_NE(FindResourceW(GetModuleHandleW(kServer), MAKEINTRESOURCEW(102), RT_BITMAP), nullptr);
        // The inner block releases the control at its end. Until then the library must refuse to
        // unload.
        EXPECT_FALSE(test::CanUnload(kServer));
    }
    // The zero delay unloads the library in this call instead of leaving it loaded for a while.
    CoFreeUnusedLibrariesEx(0, 0);
    EXPECT_EQ(GetModuleHandleW(kServer), nullptr);

    ASSERT_EQ(test::Regsvr32(kServer, L"/u"), 0);
    // Compared with the snapshot from the start, so an entry that unregistering forgets would show
    // up here.
    EXPECT_THAT(test::RegistryChangesSince(before), IsEmpty());
}

} // namespace
