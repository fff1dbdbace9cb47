#include "platform/com/ClassFactory.h"
#include "platform/com/Guid.h"
#include "platform/Handle.h"
#include "platform/ole/CompositeControl.h"
#include "platform/ole/Himetric.h"

#include <gtest/gtest.h>

namespace {

constexpr ole::ControlDescription kPanel{com::Guid("{0000000A-AAAA-BBBB-CCDD-0123456789EF}"), {}, {}, 1};
constexpr wchar_t kPanelName[] = L"{0000000A-AAAA-BBBB-CCDD-0123456789EF}";
constexpr UINT kOuterDialog = 2;
enum Item
{
    kEdit = 10,
    kCloseButton,
    kPanelHost = 20,
    kEmptyHost,
    kButtonAfter
};

// Its button has the container destroy it, as a frame does on a close request.
class Panel : public ole::CompositeControl
{
public:
    using Interfaces = ControlInterfaces;

    static inline int s_alive = 0;
    static inline int s_aliveAfterClosing = 0;

    Panel() : CompositeControl(kPanel) { ++s_alive; }
    ~Panel() override { --s_alive; }

private:
    win::Result OnMessage(const win::Message& message) override
    {
        if (message.IsCommand(kCloseButton, BN_CLICKED)) {
            DestroyWindow(GetParent(Handle()));
            s_aliveAfterClosing = s_alive;
        }
        return win::kUnhandled;
    }
};

class OleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const com::Ptr<IClassFactory> factory = com::Make<com::ClassFactory>(com::CreateObject<Panel>);
        com::Check(
            CoRegisterClassObject(kPanel.clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_class));
    }

    void TearDown() override
    {
        CoRevokeClassObject(m_class);
        EXPECT_EQ(Panel::s_alive, 0);
        EXPECT_EQ(com::ModuleLock::Count(), 0);
    }

    static win::CreateParams TopLevel(const wchar_t* className)
    {
        return {.className = className, .style = WS_POPUP | WS_VISIBLE, .rect = {0, 0, 120, 80}, .text = kPanelName};
    }

    static void ExpectControlFollowsSizeOf(HWND host)
    {
        win::Move(host, {0, 0, 500, 300});
        const RECT control = win::RectInParent(GetWindow(host, GW_CHILD));
        EXPECT_EQ(win::Width(control), 500);
        EXPECT_EQ(win::Height(control), 300);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(GetWindow(host, GW_CHILD), kEdit)));
    }

private:
    DWORD m_class = 0;
};

TEST_F(OleTest, TheHostCreatesTheNamedControlWhichKeepsItsNaturalExtent)
{
    const win::UniqueWindow host(ole::CreateHostWindow(TopLevel(nullptr)));
    SIZE extent{};
    ASSERT_EQ(ole::QueryHostedControl<IOleObject>(host.get())->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    EXPECT_EQ(ole::ToPixels(extent).cx, win::DialogTemplateSize(kPanel.dialogTemplate).cx);
    EXPECT_EQ(ole::ToPixels(extent).cy, win::DialogTemplateSize(kPanel.dialogTemplate).cy);
    ExpectControlFollowsSizeOf(host.get());
}

TEST_F(OleTest, TheControlWorksInAContainerThatIsNotOurs)
{
    const HMODULE container = LoadLibraryW(L"atl.dll");
    ASSERT_TRUE(FindExport<BOOL WINAPI()>(container, "AtlAxWinInit")());
    const win::UniqueWindow host(win::CreatePlainWindow(TopLevel(L"AtlAxWin")));
    ASSERT_EQ(Panel::s_alive, 1);
    ExpectControlFollowsSizeOf(host.get());
}

TEST_F(OleTest, AControlOutlivesTheHandlerThatClosesIt)
{
    const HWND host = ole::CreateHostWindow(TopLevel(nullptr));
    win::Send(GetWindow(host, GW_CHILD), WM_COMMAND, kCloseButton);
    EXPECT_FALSE(IsWindow(host));
    EXPECT_EQ(Panel::s_aliveAfterClosing, 1);
}

TEST_F(OleTest, AClosedControlCanBeActivatedAgain)
{
    const auto panel = com::Make<Panel>();
    for (int round = 0; round < 2; ++round) {
        const win::UniqueWindow host(ole::CreateHostWindow({.style = WS_POPUP}));
        EXPECT_FALSE(panel->Exists());
        ole::AttachControl(host.get(), panel->GetUnknown());
        EXPECT_EQ(GetParent(panel->Handle()), host.get());
    }
}

TEST_F(OleTest, ADialogHoldsControlsAndTabsThroughThem)
{
    ole::HostingDialog dialog(kOuterDialog);
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_TRUE(ole::GetHostedControl(dialog.Item(kPanelHost)));
    EXPECT_FALSE(ole::GetHostedControl(dialog.Item(kEmptyHost)));

    HWND item = nullptr;
    for (const int expected : {kEdit, kCloseButton, kButtonAfter, kEdit}) {
        item = GetNextDlgTabItem(dialog.Handle(), item, FALSE);
        EXPECT_EQ(GetDlgCtrlID(item), expected);
    }
}

} // namespace
