#include "tests/support/FrameworkFixture.h"
#include "tests/support/TempFolder.h"
#include "uiframework/Resource.h"

namespace {

using testing::ElementsAre;

class AreasTest : public test::FrameworkFixture
{
protected:
    struct Pane
    {
        std::optional<IconId> icon;
        const wchar_t* text;
        const wchar_t* toolTip;
    };

    void SetUp() override { Open(L""); }

    HWND Find(const wchar_t* className) { return test::WindowOfClass(control->Handle(), className); }
    HWND Button(const wchar_t* text) { return test::WindowWithText(control->Handle(), text); }

    HICON PaneIcon(int pane) { return reinterpret_cast<HICON>(win::Send(Find(STATUSCLASSNAMEW), SB_GETICON, pane)); }

    void ExpectPane(int pane, const Pane& expected)
    {
        wchar_t text[100] = {};
        wchar_t toolTip[100] = {};
        win::Send(Find(STATUSCLASSNAMEW), SB_GETTEXTW, pane, text);
        win::Send(Find(STATUSCLASSNAMEW), SB_GETTIPTEXTW, MAKEWPARAM(pane, std::size(toolTip)), toolTip);
        EXPECT_EQ(PaneIcon(pane), expected.icon ? GetResourceIcon(*expected.icon) : nullptr);
        EXPECT_STREQ(text, expected.text);
        EXPECT_STREQ(toolTip, expected.toolTip);
    }

    std::wstring Picture(SIZE size)
    {
        const std::wstring path = m_folder.Path(L"picture.bmp");
        test::WriteBitmapFile(path, size, RGB(200, 0, 0));
        return path;
    }

private:
    test::TempFolder m_folder;
};

TEST_F(AreasTest, TheStatusBarFollowsTheDtm)
{
    ASSERT_NE(GetResourceIcon(IconId::Disconnected), nullptr);
    ExpectPane(0, {IconId::Disconnected, L"Disconnected", L""});

    dtm->texts[L"UI_TEXT_0"] = L"Verbunden";
    const struct
    {
        const wchar_t* attribute;
        int pane;
        Pane shows;
    } kSteps[] = {
        {L"state='GoingOnline'", 0, {IconId::GoingOnline, L"", L""}},
        {L"state='Online'", 0, {IconId::Connected, L"Verbunden", L""}},
        {L"state=''", 0, {IconId::Connected, L"Verbunden", L""}},
        {L"state='GoingOffline'", 0, {IconId::GoingOffline, L"", L""}},
        {L"state='Aborted'", 0, {IconId::Aborted, L"", L""}},
        {L"state='CommunicationSet'", 0, {IconId::Disconnected, L"Disconnected", L""}},
        {L"isCommunicating='1'", 1, {IconId::Refreshing, L"", L"Communication with device is in progress"}},
        {L"dataSetState='validModified'", 3, {IconId::Modified, L"", L"ValidModified"}},
        {L"dataSetState='invalidModified'", 3, {IconId::Invalid, L"", L"InvalidModified"}},
        {L"dataSetState='allDataLoaded'", 3, {{}, L"", L"AllDataLoaded"}},
        {L"dataSetState='other'", 3, {{}, L"", L"Default"}},
        {L"modifiedInDevice='true'", 4, {IconId::ModifiedInDevice, L"", L"Data modified in device"}},
        {L"modifiedInDevice='0'", 4, {{}, L"", L""}},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(testing::PrintToString(step.attribute));
        EXPECT_EQ(Notify(UpdateId::DtmInfo, std::wstring(L"<DTMInfo ") + step.attribute + L"/>"), S_OK);
        ExpectPane(step.pane, step.shows);
    }
}

TEST_F(AreasTest, TheCommunicationMarkLingersAndDoesNotFlicker)
{
    Notify(UpdateId::DtmInfo, L"<DTMInfo isCommunicating='1'/>");
    Notify(UpdateId::DtmInfo, L"<DTMInfo isCommunicating='0'/>");
    EXPECT_NE(PaneIcon(1), nullptr);
    Notify(UpdateId::DtmInfo, L"<DTMInfo isCommunicating='1'/>");
    EXPECT_FALSE(KillTimer(Find(STATUSCLASSNAMEW), 65001)) << "the mark would go in the middle of a transaction";

    Notify(UpdateId::DtmInfo, L"<DTMInfo isCommunicating='0'/>");
    EXPECT_TRUE(test::PumpUntil([&] { return PaneIcon(1) == nullptr; }));
}

TEST_F(AreasTest, ActionsStandInTheirGroupsAndRaiseEvents)
{
    IActionArea& actions = *Controller().GetActionArea();
    actions.AddAction(0, L"Help", ActionGroup::Left);
    actions.AddActionSized(1, L"Save", ActionGroup::Left, {0, 0, 130, 28});
    actions.AddAction(2, L"Ok", ActionGroup::Right);
    actions.AddAction(3, L"Apply", ActionGroup::Right);
    EXPECT_FALSE(actions.AddAction(3, L"Twice", ActionGroup::Right));

    const int top = win::ClientRect(GetParent(Button(L"Ok"))).bottom / 2 - 14;
    EXPECT_EQ(win::RectInParent(Button(L"Help")), win::MakeRect(10, top, 100, 28));
    EXPECT_EQ(win::RectInParent(Button(L"Save")), win::MakeRect(120, top, 130, 28));
    EXPECT_EQ(win::RectInParent(Button(L"Ok")), win::MakeRect(580, top, 100, 28));
    EXPECT_EQ(win::RectInParent(Button(L"Apply")), win::MakeRect(690, top, 100, 28));

    EXPECT_TRUE(actions.RemoveAction(3));
    EXPECT_FALSE(actions.RemoveAction(3));
    EXPECT_FALSE(actions.SetActionText(L"Gone", 3));
    EXPECT_TRUE(actions.SetActionText(L"Yes", 2));
    EXPECT_EQ(win::RectInParent(Button(L"Yes")).left, 690);
    actions.EnableAction(1, false);
    EXPECT_FALSE(IsWindowEnabled(Button(L"Save")));

    win::Send(Button(L"Yes"), BM_CLICK);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"action 2 state 2"));
}

TEST_F(AreasTest, APictureInTheActionRowIsShrunkAndPushesTheLeftGroup)
{
    IActionArea& actions = *Controller().GetActionArea();
    actions.AddAction(0, L"Help", ActionGroup::Left);
    const int room = win::ClientRect(GetParent(Button(L"Help"))).bottom - 20;
    EXPECT_FALSE(actions.SetBitmapFile(L"missing.bmp"));
    ASSERT_TRUE(actions.SetBitmapFile(Picture({80, 2 * room})));
    EXPECT_EQ(win::RectInParent(Button(L"Help")).left, 40 + 13 + 10);
}

TEST_F(AreasTest, TheHeaderShrinksPicturesAndPutsItsTextsBetweenThem)
{
    auto& header = *static_cast<CIdentificationArea*>(Controller().GetIdentificationArea());
    const auto vendorLine = [&] { return win::RectInParent(header.Item(IDC_IDENTIFICATION_VENDOR)); };
    const int lineHeight = win::Height(vendorLine());
    const int top = 2 * lineHeight + 18;
    const int room = header.GetHeight() - 20;

    header.SetDeviceImageFile(Picture({120, 2 * room}));
    header.SetLogoImage(win::LoadBitmapFile(Picture({30, 10}).c_str()).get());
    EXPECT_EQ(vendorLine(), win::MakeRect(60 + 20, top, 800 - 60 - 30 - 40, lineHeight));
    EXPECT_EQ(win::RectInParent(ChildWindowFromPoint(header.Handle(), {11, 11})), win::MakeRect(10, 10, 60, room));

    header.SetLogoImage(nullptr);
    header.SetDeviceImageFile(L"missing.bmp");
    EXPECT_EQ(vendorLine(), win::MakeRect(20, top, 800 - 30 - 40, lineHeight));
}

TEST_F(AreasTest, PicturesComeFromTheModulesResources)
{
    constexpr UINT kRedSquareOnGrey = 77; // 16 x 16
    Controller().GetIdentificationArea()->SetDeviceImageResource(kRedSquareOnGrey);
    Controller().GetIdentificationArea()->SetLogoImageResource(kRedSquareOnGrey);
    Controller().GetToolbarArea()->AddResourceButton(1, kRedSquareOnGrey, ToolbarButtonType::Push, L"Square");
    Controller().GetToolbarArea()->AddResourceButton(2, kRedSquareOnGrey + 1, ToolbarButtonType::Push, L"Missing");
    Controller().LoadLayoutDescription(
        L"<ApplicationArea><GenericView><FdtImageControl resourceId='77'/></GenericView></ApplicationArea>");

    EXPECT_EQ(win::Send(Find(TOOLBARCLASSNAMEW), TB_BUTTONCOUNT), 1);
    std::vector<SIZE> shown;
    for (const HWND window : test::WindowsOfClass(control->Handle(), WC_STATICW)) {
        if (const auto bitmap = reinterpret_cast<HBITMAP>(win::Send(window, STM_GETIMAGE, IMAGE_BITMAP)))
            shown.push_back(win::BitmapSize(bitmap));
    }
    EXPECT_EQ(shown, std::vector<SIZE>(3, {16, 16}));
}

TEST_F(AreasTest, ToolbarButtonsReportTheirStateAndExplainThemselves)
{
    IToolbarArea& toolbar = *Controller().GetToolbarArea();
    const HWND window = Find(TOOLBARCLASSNAMEW);
    const HICON icon = GetResourceIcon(IconId::Connected);
    toolbar.AddIconButton(1, icon, ToolbarButtonType::Checked, std::wstring(255, L'x'));
    toolbar.AddFileButton(2, Picture({32, 32}), ToolbarButtonType::Push, std::wstring(300, L'x'));
    toolbar.AddIconButton(3, icon, ToolbarButtonType::DisabledPush, L"Print");
    toolbar.AddFileButton(4, L"missing.bmp", ToolbarButtonType::Push, L"No picture");
    toolbar.RemoveButton(4);
    EXPECT_EQ(win::Send(window, TB_BUTTONCOUNT), 3);

    for (const int id : {1, 1, 2, 3}) {
        RECT rect{};
        win::Send(window, TB_GETRECT, id, &rect);
        win::Send(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.left + 5, rect.top + 5));
        win::Send(window, WM_LBUTTONUP, 0, MAKELPARAM(rect.left + 5, rect.top + 5));
    }
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"action 1 state 1", L"action 1 state 0", L"action 2 state 2"));

    const auto toolTip = [&](UINT id) {
        NMTTDISPINFOW request{};
        request.hdr = {nullptr, id, TTN_GETDISPINFOW};
        request.lpszText = request.szText;
        win::Send(control->Handle(), WM_NOTIFY, id, &request);
        return std::wstring(request.lpszText);
    };
    EXPECT_EQ(toolTip(1), std::wstring(255, L'x'));
    EXPECT_EQ(toolTip(2), std::wstring(255, L'x') + L"...");
    EXPECT_EQ(toolTip(3), L"This button is currently disabled!");
    toolbar.EnableButton(3, true);
    EXPECT_EQ(toolTip(3), L"Print");
}

TEST_F(AreasTest, MouseMessagesAreRelayedOnlyFromInsideTheOwner)
{
    Controller().GetActionArea()->AddAction(0, L"Inside", ActionGroup::Left);
    std::vector<HWND> relayed;
    win::ContainedWindow toolTip([&](const win::Message& message) {
        if (message.id == TTM_RELAYEVENT)
            relayed.push_back(message.Data<MSG>().hwnd);
        return win::kUnhandled;
    });
    toolTip.Create({.className = WC_STATICW, .style = WS_POPUP});
    EXPECT_TRUE(AddToolTipRelay(toolTip.Handle(), GetParent(Button(L"Inside"))));
    EXPECT_FALSE(AddToolTipRelay(toolTip.Handle(), control->Handle()));

    PostMessageW(Find(STATUSCLASSNAMEW), WM_MOUSEMOVE, 0, 0);
    PostMessageW(Button(L"Inside"), WM_MOUSEMOVE, 0, 0);
    test::PumpPending();
    EXPECT_THAT(relayed, ElementsAre(Button(L"Inside")));
    EXPECT_TRUE(RemoveToolTipRelay(toolTip.Handle()));
}

TEST_F(AreasTest, IconsStayUntilTheirLastUserGoes)
{
    const HICON icon = GetResourceIcon(IconId::Invalid);
    const CIconCacheUse secondUser;
    host.reset();
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(GetResourceIcon(IconId::Invalid), icon);
}

} // namespace
