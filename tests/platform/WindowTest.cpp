#include "platform/Handle.h"
#include "platform/window/Dialog.h"
#include "platform/window/Scroller.h"
#include "platform/window/Splitter.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr UINT kButtonDialog = 1;
constexpr UINT kPlainDialog = 2;
constexpr int kButton = 10;
constexpr win::CreateParams kPopup{.className = L"STATIC", .style = WS_POPUP, .rect = {0, 0, 400, 300}};

class ScriptedDialog : public win::Dialog
{
public:
    using Dialog::Dialog;

    win::ContainedWindow::Handler handler = [](const win::Message&) { return win::kUnhandled; };
    int finalMessages = 0;

private:
    win::Result HandleMessage(const win::Message& message) override { return handler(message); }
    void OnFinalMessage() override { ++finalMessages; }
};

TEST(WindowTest, AHandlerMayDeleteItsObject)
{
    std::unique_ptr<win::ContainedWindow> window;
    window = std::make_unique<win::ContainedWindow>([&](const win::Message& message) {
        if (message.id == WM_APP) {
            win::Send(window->Handle(), WM_APP + 1);
        } else if (message.id == WM_APP + 1) {
            window.reset();
        }
        return win::kUnhandled;
    });
    ASSERT_TRUE(window->Create(kPopup));
    const HWND handle = window->Handle();
    win::Send(handle, WM_APP);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(WindowTest, ASubclassedWindowOutlivesItsHandlerAndItsExceptions)
{
    const win::UniqueWindow plain(win::CreatePlainWindow(kPopup));
    int calls = 0;
    {
        win::ContainedWindow subclass([&](const win::Message&) -> win::Result { throw ++calls; });
        ASSERT_TRUE(subclass.Subclass(plain.get()));
        win::SetText(plain.get(), L"set all the same");
        EXPECT_GT(calls, 0);
    }
    calls = 0;
    EXPECT_EQ(win::GetText(plain.get()), L"set all the same");
    EXPECT_EQ(calls, 0);
}

TEST(WindowTest, AClassGoesWithItsLibrary)
{
    UniqueLibrary library(LoadLibraryW(L"WindowClassLibrary.dll"));
    const HMODULE module = library.get();
    ASSERT_TRUE(FindExport<bool(const wchar_t*)>(module, "RegisterTestClass")(L"Passing"));
    WNDCLASSW description{};
    EXPECT_TRUE(GetClassInfoW(module, L"Passing", &description));
    library.reset();
    EXPECT_FALSE(GetClassInfoW(module, L"Passing", &description));
}

TEST(DialogTest, TheFinalMessageWaitsForTheOutermostHandler)
{
    ScriptedDialog dialog(kButtonDialog);
    dialog.handler = [&](const win::Message& message) -> win::Result {
        if (message.id != WM_APP)
            return win::kUnhandled;
        dialog.Destroy();
        return dialog.finalMessages + 40;
    };
    for (const int round : {0, 1}) {
        ASSERT_TRUE(dialog.Create(nullptr));
        EXPECT_EQ(win::Send(dialog.Handle(), WM_APP), 40 + round);
        EXPECT_FALSE(dialog.Exists());
    }
    EXPECT_EQ(dialog.finalMessages, 2);
}

TEST(DialogTest, AModalDialogRunsUntilAReflectedClickEndsIt)
{
    ScriptedDialog dialog(kButtonDialog);
    win::ContainedWindow button([&](const win::Message& message) {
        if (message.IsReflectedCommand(BN_CLICKED))
            dialog.End(7);
        return win::kUnhandled;
    });
    dialog.handler = [&](const win::Message& message) {
        if (message.id == WM_INITDIALOG) {
            button.Subclass(dialog.Item(kButton));
            PostMessageW(button.Handle(), BM_CLICK, 0, 0);
        }
        return win::ReflectToChild(dialog.Handle(), message);
    };
    EXPECT_EQ(dialog.DoModal(nullptr), 7);
    EXPECT_FALSE(button.Exists());
}

TEST(DialogTest, AFailedStartReachesTheCreator)
{
    ScriptedDialog dialog(kButtonDialog);
    dialog.handler = [](const win::Message&) -> win::Result { throw std::runtime_error("no"); };
    EXPECT_THROW(dialog.Create(nullptr), std::runtime_error);
    EXPECT_THROW(dialog.DoModal(nullptr), std::runtime_error);
    EXPECT_FALSE(dialog.Exists());
    EXPECT_FALSE(win::Dialog(99).Create(nullptr));
}

TEST(DialogTest, TheTemplateTellsTheSize)
{
    for (const UINT id : {kButtonDialog, kPlainDialog}) {
        win::Dialog dialog(id);
        ASSERT_TRUE(dialog.Create(nullptr));
        const RECT client = win::ClientRect(dialog.Handle());
        EXPECT_EQ(win::DialogTemplateSize(id), (SIZE{client.right, client.bottom}));
    }
}

TEST(ScrollerTest, BarsComeWhenNeededAndTheChildrenStayWithinReach)
{
    ScriptedDialog dialog(kButtonDialog);
    win::Scroller scroller(dialog);
    dialog.handler = [&](const win::Message& message) { return scroller.HandleMessage(message); };
    ASSERT_TRUE(dialog.Create(nullptr));
    const HWND window = dialog.Handle();
    const auto bars = [&] { return win::GetStyle(window) & (WS_HSCROLL | WS_VSCROLL); };
    const RECT client = win::ClientRect(window);

    // The vertical bar takes room that the content needs.
    scroller.SetExtent({client.right, 1000});
    EXPECT_EQ(bars(), DWORD{WS_HSCROLL | WS_VSCROLL});
    scroller.SetExtent({10, 1000});
    EXPECT_EQ(bars(), DWORD{WS_VSCROLL});

    win::Send(window, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA));
    EXPECT_LT(win::RectInParent(dialog.Item(kButton)).top, 0);
    win::Send(window, WM_KEYDOWN, VK_END);
    win::Send(window, WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(win::RectInParent(dialog.Item(kButton)).top, client.bottom - 1000);

    scroller.SetExtent({client.right, client.bottom});
    EXPECT_EQ(bars(), 0u);
    EXPECT_EQ(win::RectInParent(dialog.Item(kButton)).top, 0);
}

TEST(SplitterTest, TheBarIsDraggedAndKeepsItsShare)
{
    using Pane = win::Splitter::Pane;
    win::Splitter splitter;
    ASSERT_TRUE(splitter.Create(nullptr, WS_POPUP | WS_VISIBLE, 0));
    const HWND window = splitter.Handle();
    for (const Pane pane : {Pane::Left, Pane::Right})
        splitter.SetPane(pane, win::CreatePlainWindow({.className = L"STATIC", .parent = window}));
    const int bar = win::Splitter::BarWidth();
    splitter.SetFullDrag(false);
    splitter.SetPosition(100);
    win::Move(window, {0, 0, 400 + bar, 50});
    EXPECT_EQ(splitter.Position(), 100);

    win::Send(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(102, 5));
    win::Send(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(302, 5));
    EXPECT_EQ(splitter.Position(), 100);
    win::Send(window, WM_LBUTTONUP, 0, MAKELPARAM(302, 5));
    win::Move(window, {0, 0, 200 + bar, 50});
    EXPECT_EQ(win::RectInParent(splitter.GetPane(Pane::Left)), (RECT{0, 0, 150, 50}));
    EXPECT_EQ(win::RectInParent(splitter.GetPane(Pane::Right)), (RECT{150 + bar, 0, 200 + bar, 50}));
}

} // namespace
