#include "platform/com/Bstr.h"
#include "platform/Handle.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/uiframework/Block.h"
#include "uiframework/UIEventsImpl.h"
#include "uiframework/views/GenericApplicationView.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kLayout[] = LR"(<UILayoutDescription>
    <NavigationArea>
        <Entry label='Device' assignedApplicationViewId='1'><Entry label='Sensor' assignedApplicationViewId='2'/></Entry>
        <Entry label='Diagnosis' assignedApplicationViewId='3'/>
    </NavigationArea>
    <ApplicationArea>
        <GenericView viewId='1' layoutManager='SingleColumnLayout'><Block tag='first'/><Block tag='last'/></GenericView>
        <GenericView viewId='2'><Block tag='other'/></GenericView>
    </ApplicationArea>
</UILayoutDescription>)";

// A view that an edit model makes by code.
class ListeningView final : public CApplicationViewBase
{
public:
    ListeningView() : CApplicationViewBase(IDD_GENERIC_VIEW) {}
    void UpdateUI(UpdateId, const std::wstring& text) override { heard += text; }

    std::wstring heard;
};

class ControlBaseTest : public test::FrameworkFixture
{
protected:
    ControlBaseTest()
    {
        model.layout = kLayout;
        model.customControls = &blocks;
    }

    VARIANT_BOOL PrepareToRelease()
    {
        VARIANT_BOOL result = 1;
        EXPECT_EQ(control->PrepareToRelease(&result), S_OK);
        return result;
    }

    HWND Find(const wchar_t* className) { return test::WindowOfClass(control->Handle(), className); }
    HWND ActionArea() { return static_cast<CActionArea*>(Controller().GetActionArea())->Handle(); }
    HWND Header() { return static_cast<CIdentificationArea*>(Controller().GetIdentificationArea())->Handle(); }

    // The areas fill the control from top to bottom, without gap or overlap.
    void ExpectAreasFill(SIZE size)
    {
        win::Move(host.get(), {0, 0, size.cx, size.cy});
        test::PumpPending();
        int top = 0;
        for (const HWND area : {Header(), Find(TOOLBARCLASSNAMEW), Controller().GetSplitterWindow(), ActionArea(),
                                Find(STATUSCLASSNAMEW)}) {
            if (IsWindowVisible(area)) {
                const RECT rect = win::RectInParent(area);
                EXPECT_EQ(rect, (RECT{0, top, size.cx, rect.bottom}));
                EXPECT_GT(win::Height(rect), 0);
                top = rect.bottom;
            }
        }
        EXPECT_EQ(top, size.cy);
    }

    void ExpectWholeLife()
    {
        ASSERT_EQ(Init(), S_OK);
        EXPECT_EQ(initialized, VARIANT_TRUE);
        EXPECT_THAT(model.TakeLog(), ElementsAre(L"activated 1"));
        EXPECT_TRUE(IsWindowVisible(blocks[L"first"].Window()));
        ExpectAreasFill({640, 400});
        ExpectAreasFill({900, 600});
        EXPECT_EQ(PrepareToRelease(), VARIANT_TRUE);
        EXPECT_THAT(dtm->calls, ElementsAre(L"register Test.Control id 1", L"unregister id 1"));
    }

    ListeningView* AddListeningView(ViewId viewId)
    {
        auto view = std::make_unique<ListeningView>();
        ListeningView* added = view.get();
        view->Create(Controller().GetSplitterWindow());
        view->SetViewId(viewId);
        return Controller().AddView(viewId, std::move(view)) ? added : nullptr;
    }

    test::Blocks blocks;
};

TEST_F(ControlBaseTest, LivesInOurHost)
{
    Host();
    ExpectWholeLife();
}

TEST_F(ControlBaseTest, LivesInAContainerThatIsNotOurs)
{
    const HMODULE container = LoadLibraryW(L"atl.dll");
    ASSERT_TRUE(FindExport<BOOL WINAPI()>(container, "AtlAxWinInit")());
    host.reset(win::CreatePlainWindow({.className = L"AtlAxWin", .style = WS_POPUP | WS_VISIBLE, .rect = kHostRect}));
    const auto attach = FindExport<HRESULT WINAPI(IUnknown*, HWND, IUnknown**)>(container, "AtlAxAttachControl");
    com::Ptr<IUnknown> site;
    ASSERT_EQ(attach(control->GetUnknown(), host.get(), site.Put()), S_OK);
    ExpectWholeLife();
}

TEST_F(ControlBaseTest, ShowsEveryArea)
{
    dtm->info =
        L"<DTMInfo state='Online' dataSetState='validModified' name='NAME' deviceDescription='Pipes &amp; Co'/>";
    dtm->texts[L"NAME"] = L"HART Modem";
    Open(kLayout);
    EXPECT_EQ(win::GetText(GetDlgItem(Header(), IDC_IDENTIFICATION_NAME)), L"HART Modem");
    EXPECT_EQ(win::GetText(GetDlgItem(Header(), IDC_IDENTIFICATION_DESCRIPTION)), L"Pipes & Co");

    const test::TempFolder folder;
    const std::wstring picture = folder.Path(L"picture.bmp");
    test::WriteBitmapFile(picture, {120, 100}, RGB(0, 90, 160));
    IUIController& ui = Controller();
    ui.GetIdentificationArea()->SetVendorText(L"COM1");
    ui.GetIdentificationArea()->SetDeviceImageFile(picture);
    ui.GetIdentificationArea()->SetLogoImageFile(picture);
    ui.GetToolbarArea()->AddIconButton(1, GetResourceIcon(IconId::Connected), ToolbarButtonType::Checked, L"Connect");
    ui.GetToolbarArea()->AddSeparator();
    ui.GetToolbarArea()->AddFileButton(2, picture, ToolbarButtonType::Push, L"Picture");
    ui.GetNavigationArea()->SetIconMode(IconMode::BranchState);
    ui.GetNavigationArea()->ExpandAll();
    ui.SetControlData(2, L"<ControlData tag='other' state='4'/>");
    ui.GetActionArea()->AddAction(0, L"Help", ActionGroup::Left);
    ui.GetActionArea()->AddAction(1, L"Ok", ActionGroup::Right);
    ui.GetActionArea()->AddAction(2, L"Cancel", ActionGroup::Right);
    LOGFONTW font{};
    GetObjectW(win::DefaultGuiFont(), sizeof font, &font);
    ui.GetActionArea()->SetInfoText(L"Velmora", font, RGB(0, 90, 160));
    ui.GetStatusArea()->UpdatePane2(LockKind::DataSetLocked);
    ui.GetStatusArea()->UpdatePane5(true);
    ui.GetStatusArea()->UpdatePane6(DeviceStatusKind::MaintenanceRequired);
    ui.GetStatusArea()->SetPane8Text(L"Ready");
    Notify(UpdateId::DtmInfo, L"<DTMInfo isCommunicating='1' modifiedInDevice='1'/>");
    ExpectAreasFill({760, 420});
    test::KeepScreenshot(host.get(), L"framework-areas");
}

TEST_F(ControlBaseTest, HiddenAreasGiveTheirRoomToTheView)
{
    Open(kLayout);
    const RECT shared = win::RectInParent(ViewWindow(1));
    EXPECT_NEAR(shared.left, kHostRect.right / 2, win::Splitter::BarWidth());

    Controller().HideToolbar(true);
    Controller().HideActionArea(true);
    Controller().HideStatusBar(true);
    Controller().HideNavigation(true);
    ExpectAreasFill({kHostRect.right, kHostRect.bottom});
    EXPECT_TRUE(Controller().IsNavigationHidden());
    EXPECT_FALSE(IsWindowVisible(Find(WC_TREEVIEWW)));
    EXPECT_EQ(win::RectInParent(Controller().GetSplitterWindow()).bottom, kHostRect.bottom);
    EXPECT_EQ(win::RectInParent(ViewWindow(1)), win::ClientRect(Controller().GetSplitterWindow()));

    Controller().HideToolbar(false);
    Controller().HideActionArea(false);
    Controller().HideStatusBar(false);
    Controller().HideNavigation(false);
    test::PumpPending();
    EXPECT_EQ(win::RectInParent(ViewWindow(1)), shared);

    win::Move(host.get(), {0, 0, 300, 10});
    for (const HWND area : {Header(), Find(TOOLBARCLASSNAMEW), Controller().GetSplitterWindow(), ActionArea()}) {
        EXPECT_EQ(win::Height(win::ScreenRect(area)), 0);
    }
}

TEST_F(ControlBaseTest, TheDividerStartsWhereTheEditModelPutsIt)
{
    model.onEvent = [&](CUIEventBase&) { Controller().SetDividerRatio(0.25); };
    Open(kLayout);
    EXPECT_EQ(win::RectInParent(Find(WC_TREEVIEWW)).right, kHostRect.right / 4);
}

TEST_F(ControlBaseTest, InitDoesNothingWithoutDtmOrFunctionCall)
{
    Host();
    EXPECT_EQ(Init(L"<FDT xmlns='x-schema:Other.xml'/>"), S_OK);
    EXPECT_EQ(initialized, VARIANT_FALSE);
    EXPECT_EQ(control->Init(nullptr, com::Bstr(test::kFunctionCall), nullptr, &initialized), S_OK);
    EXPECT_EQ(initialized, VARIANT_FALSE);
    EXPECT_THAT(dtm->calls, IsEmpty());
    EXPECT_EQ(model.Controller(), nullptr);
}

TEST_F(ControlBaseTest, ARefusedControlOnlyLooksAndUnlocksNothing)
{
    dtm->acceptsControls = false;
    Open(kLayout);
    EXPECT_EQ(initialized, VARIANT_TRUE);
    EXPECT_FALSE(Controller().IsEditAllowed());
    PrepareToRelease();
    EXPECT_EQ(dtm->calls.back(), L"unregister id 0");
}

TEST_F(ControlBaseTest, AFailedInitIsAnErrorAndLeavesNoLock)
{
    model.layout = L"<ApplicationArea><GenericView autoSizeLables='yes'/></ApplicationArea>";
    Host();
    EXPECT_EQ(Init(), E_FAIL);
    EXPECT_EQ(initialized, VARIANT_FALSE);
    EXPECT_THAT(dtm->calls, ElementsAre(L"register Test.Control id 1", L"unregister id 1"));
}

TEST_F(ControlBaseTest, PrepareToReleaseAsksTheEditModelAndWorksOnce)
{
    Open(kLayout);
    model.canClose = false;
    EXPECT_EQ(PrepareToRelease(), VARIANT_FALSE);
    EXPECT_EQ(dtm->calls.size(), 1u);

    model.canClose = true;
    EXPECT_EQ(PrepareToRelease(), VARIANT_TRUE);
    model.canClose = false;
    EXPECT_EQ(PrepareToRelease(), VARIANT_TRUE);
    EXPECT_EQ(dtm->calls.size(), 2u);
    EXPECT_EQ(Notify(UpdateId::LogText, L"late"), S_OK);
    EXPECT_THAT(model.TakeLog(), IsEmpty());
}

// Offers only the interfaces that take the place of IDTMBaseServices.
class NewerDtm : public test::UiDtm,
                 public com::Dual<IControlRegistrar, kSatelliteLibrary>,
                 public com::Dual<IControlServices, kSatelliteLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IControlRegistrar, IControlServices>;

    STDMETHODIMP RegisterActiveXControl(BSTR name, BSTR id, IUnknown* ui, VARIANT_BOOL lock, VARIANT_BOOL* ok) override
    {
        return UiDtm::RegisterActiveXControl(name, id, ui, lock, ok);
    }
    STDMETHODIMP UnregisterActiveXControl(BSTR id, VARIANT_BOOL unlock, VARIANT_BOOL* ok) override
    {
        return UiDtm::UnregisterActiveXControl(id, unlock, ok);
    }
    STDMETHODIMP GetNLSString(BSTR key, BSTR* text) override { return UiDtm::GetNLSString(key, text); }
    STDMETHODIMP GetDTMInfo(BSTR* document) override { return UiDtm::GetDTMInfo(document); }
    STDMETHODIMP UnusedSlot7() override { return E_NOTIMPL; }
    STDMETHODIMP UnusedSlot8() override { return E_NOTIMPL; }
    STDMETHODIMP UnusedSlot9() override { return E_NOTIMPL; }
    STDMETHODIMP UnusedSlot11() override { return E_NOTIMPL; }
    STDMETHODIMP UnusedSlot12() override { return E_NOTIMPL; }
    STDMETHODIMP UnusedSlot13() override { return E_NOTIMPL; }
};

TEST_F(ControlBaseTest, WorksWithADtmThatHasOnlyTheControlInterfaces)
{
    dtm = com::Make<NewerDtm>();
    dtm->texts[L"Modem"] = L"Translated";
    Host();
    ExpectWholeLife();
    EXPECT_EQ(win::GetText(GetDlgItem(Header(), IDC_IDENTIFICATION_NAME)), L"Translated");
}

TEST_F(ControlBaseTest, PermissionsFollowTheDtm)
{
    Open(kLayout);
    EXPECT_TRUE(Controller().IsEditAllowed());
    EXPECT_FALSE(Controller().IsPrivateDialogEnabled());

    Notify(UpdateId::DtmInfo, L"<DTMInfo isPrivateDialogEnabled='1' userLevel='observer'/>");
    Notify(UpdateId::DtmInfo, L"<DTMInfo userLevel='observer'/>");
    Notify(UpdateId::DtmInfo, L"<DTMInfo dataSetState='default'/>");
    EXPECT_TRUE(Controller().IsPrivateDialogEnabled());
    EXPECT_FALSE(Controller().IsEditAllowed());
    EXPECT_EQ(blocks[L"other"].refreshes, 1);
}

TEST_F(ControlBaseTest, AnUpdateThatMakesNoSenseFails)
{
    Open(kLayout);
    com::Variant array;
    array.vt = VT_ARRAY | VT_I4;
    array.parray = SafeArrayCreateVector(VT_I4, 0, 1);
    EXPECT_EQ(control->UpdateUI(13, array), E_FAIL);
    EXPECT_EQ(Notify(UpdateId::DtmInfo, L"<DTMInfo"), E_FAIL);
    EXPECT_THAT(model.TakeLog(), IsEmpty());
}

TEST_F(ControlBaseTest, AViewIsMadeOnRequestAndHearsUpdatesWhileActive)
{
    Open(kLayout);
    ListeningView* view = nullptr;
    model.onEvent = [&](CUIEventBase& event) {
        if (event.GetKind() == UIEventKind::ViewRequest && view == nullptr)
            view = AddListeningView(3);
    };
    Controller().ActivateView(3);
    Controller().ActivateView(4);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"requested 3", L"activated 3", L"requested 4"));
    EXPECT_EQ(Controller().GetActiveViewId(), 3);
    EXPECT_FALSE(IsWindowVisible(ViewWindow(1)));
    EXPECT_FALSE(Controller().GetView(1)->IsActive());
    EXPECT_EQ(AddListeningView(3), nullptr);

    Notify(UpdateId::LogText, L"a");
    Controller().ActivateView(1);
    Notify(UpdateId::LogText, L"b");
    Controller().SetUpdateAllViews(true);
    Notify(UpdateId::LogText, L"c");
    EXPECT_EQ(view->heard, L"ac");

    const HWND window = ViewWindow(1);
    Controller().RemoveView(1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Controller().GetActiveViewId(), kNoView);
}

TEST_F(ControlBaseTest, AnUpdateCanBePutOffWhileAnEventIsDispatched)
{
    Open(kLayout);
    control->SetDeferUpdates(true);
    model.onEvent = [&](CUIEventBase&) { Notify(UpdateId::LogText, L"meanwhile"); };
    CActionEventImpl event(5);
    Controller().DispatchEvent(event);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"action 5 state 2"));
    test::PumpPending();
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"update 13 meanwhile"));
}

TEST_F(ControlBaseTest, TheFrameMayCloseTheControlInsideAClick)
{
    Open(kLayout);
    Controller().GetActionArea()->AddAction(1, L"Close", ActionGroup::Right);
    const auto lifetime = control->Lifetime();
    model.onEvent = [&](CUIEventBase&) {
        PrepareToRelease();
        host.reset();
        control.Reset();
        EXPECT_FALSE(lifetime.expired());
    };
    SetFocus(test::WindowWithText(ActionArea(), L"Close"));
    test::PressKey(VK_SPACE);
    EXPECT_TRUE(lifetime.expired());
}

TEST_F(ControlBaseTest, TabGoesRoundTreeViewAndActions)
{
    Open(kLayout);
    Controller().GetActionArea()->AddAction(1, L"Ok", ActionGroup::Right);
    const std::vector<HWND> round = {Find(WC_TREEVIEWW), blocks[L"first"].Window(), blocks[L"last"].Window(),
                                     test::WindowWithText(ActionArea(), L"Ok"), Find(WC_TREEVIEWW)};
    ASSERT_EQ(GetFocus(), round.front());
    for (size_t i = 1; i < round.size(); ++i) {
        test::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), round[i]) << "forwards to " << i;
    }
    for (size_t i = round.size() - 1; i-- > 0;) {
        test::PressKey(VK_TAB, true);
        EXPECT_EQ(GetFocus(), round[i]) << "backwards to " << i;
    }

    // Neither a hidden tree nor a row of disabled buttons is a stop.
    Controller().HideNavigation(true);
    Controller().GetActionArea()->EnableAllActions(false);
    SetFocus(blocks[L"last"].Window());
    test::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), blocks[L"first"].Window());
}

TEST_F(ControlBaseTest, HelpRequestsSayWhereTheyCameFrom)
{
    Open(kLayout);
    HELPINFO request{};
    request.cbSize = sizeof request;
    request.dwContextId = 9;
    for (const HWND window : {blocks[L"other"].Window(), ActionArea(), Find(WC_TREEVIEWW)})
        win::Send(window, WM_HELP, 0, &request);
    EXPECT_THAT(model.TakeLog(), ElementsAre(L"help 2 9", L"help -1 9", L"help -2 9"));
}

} // namespace
