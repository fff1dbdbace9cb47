/*
 * Tests how layout elements become controls with windows, sizes and actions. Some tests call the
 * factory directly through Make and own the control they get. Others load a view with Show, change
 * it by tag through Set and look at the child windows of the view. Clicks come back as texts from
 * TakeEvents, which hold the action id and then the tag. Several tests end by listing the view's
 * children, since a control must take its own windows with it but leave attached ones in place.
 */
#include "platform/ModulePath.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/window/Gdi.h"
#include "tests/support/ControlsFixture.h"
#include "uiframework/controls/FdtButtonControl.h"
#include "uiframework/controls/FdtControlFactory.h"
#include "uiframework/controls/FdtImageControl.h"
#include "uiframework/views/IApplicationView.h"
#include "uiframework/XmlFunctions.h"

#include <filesystem>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ControlFactoryTest : public test::ControlsFixture
{
protected:
    // Make dereferences the view kView, so an empty one has to be there before a test body runs.
    // It also gives ViewChildren an empty list to start from.
    ControlFactoryTest() { Show(L""); }

    // The caller owns the control, so a result that isn't stored is gone at the end of the
    // statement, along with its windows. An element that can't be built gives null or throws,
    // depending on what is wrong with it.
    std::unique_ptr<IFdtControl> Make(const std::wstring& element)
    {
        return CFdtControlFactory::GetInstance().CreateControl(LoadXmlDocumentFromString(element).Root(),
                                                               *Controller().GetView(kView), &Controller(), nullptr);
    }

    std::vector<HWND> ViewChildren() { return frame::Descendants(ViewWindow(kView)); }
};

TEST_F(ControlFactoryTest, ControlsWithoutAnIdAreNumberedOn)
{
    const ControlId first = Make(L"<FdtTextControl/>")->GetControlId();
    EXPECT_GE(first, 20000u);
    // An id is stored unsigned, so -5 becomes 4294967296 - 5 = 4294967291. It counts as a given id
    // and uses up no number, which is why the caption below gets first + 1; its own id 'abc' is
    // treated as absent.
    EXPECT_EQ(Make(L"<FdtButtonControl controlId='-5'/>")->GetControlId(), 4294967291u);
    EXPECT_EQ(Make(L"<FdtCaptionControl controlId='abc'/>")->GetControlId(), first + 1);
}

TEST_F(ControlFactoryTest, TheElementGivesSizeAndPlace)
{
    const HWND view = ViewWindow(kView);
    // Font metrics differ between machines, so the expected sizes are measured in the view instead
    // of being written as constants.
    const LONG line = win::TextExtent(view, L"(").cy;
    const LONG letter = win::TextExtent(view, L"W", win::DefaultGuiFont()).cx;
    // A row takes 246 besides its input field, so a combo box with a controlWidth of 50 is 296
    // wide. A width of 0 is used by the text control, leaving 246, but ignored by the combo box,
    // which stays at 396. Automatic sizing widens the field for 40 letters, while for 2 letters
    // the row stays at 396. A caption likewise ignores a height of 0 and keeps 20.
    const struct
    {
        std::wstring kind, attributes, content;
        SIZE size;
    } kCases[] = {
        {L"FdtTextControl", L"", L"<OverwriteSize controlWidth='0' controlHeight='40'/>", {246, 40}},
        {L"FdtTextControl", L"stringLength='40'", L"<OverwriteLabelLines labelLines='3'/>", {396, 3 * line}},
        {L"FdtPackedAsciiControl", L"stringLength='40' autoSize='1'", L"", {246 + 40 * letter + 6, 32}},
        {L"FdtPackedAsciiControl", L"stringLength='2' autoSize='1'", L"", {396, 32}},
        {L"FdtComboBoxControl", L"", L"<OverwriteSize controlWidth='0'/>", {396, 32}},
        {L"FdtComboBoxControl", L"", L"<OverwriteSize controlWidth='50'/>", {296, 32}},
        {L"FdtBitEnumeratedControl", L"", L"", {176, 32}},
        {L"FdtButtonControl", L"", L"<OverwriteSize controlWidth='50'/>", {150, 28}},
        {L"FdtCaptionControl", L"", L"<OverwriteSize controlWidth='90' controlHeight='0'/>", {90, 20}},
        {L"FdtStaticTextControl", L"", L"<OverwriteSize controlHeight='45'/>", {400, 45}},
    };
    for (const auto& c : kCases) {
        const std::wstring element = L"<" + c.kind + L" groupType='4' " + c.attributes + L"><Location x='30' y='50'/>" +
                                     c.content + L"</" + c.kind + L">";
        SCOPED_TRACE(ToUtf8(element));
        const auto made = Make(element);
        EXPECT_EQ(made->GetControlType(), c.kind);
        EXPECT_EQ(made->GetSize(), c.size);
        EXPECT_EQ(made->GetPosition(), (POINT{30, 50}));
        EXPECT_EQ(made->GetLayoutData(), 4);
    }
    // The controls of the loop have been destroyed at the end of their rounds, so a window still
    // found here would have been leaked.
    EXPECT_THAT(ViewChildren(), IsEmpty());

    // Destroy has to remove the windows at once, while the control object is still alive.
    const auto destroyed = Make(L"<FdtComboBoxControl/>");
    destroyed->Destroy();
    EXPECT_THAT(ViewChildren(), IsEmpty());
}

TEST_F(ControlFactoryTest, ABadElementLeavesNothingBehind)
{
    // Element names are case-sensitive, so the small c in the first one makes it unknown. An image
    // whose picture can't be loaded is given up as a whole.
    for (const wchar_t* element : {L"<FdtTextcontrol/>", L"<FdtOptionControl/>", L"<FdtImageControl resourceId='9'/>",
                                   L"<FdtImageControl imagePath='missing.bmp'/>"}) {
        EXPECT_EQ(Make(element), nullptr) << element;
    }
    // Malformed numbers throw instead of giving null. The check after them makes sure that a
    // control abandoned halfway leaves no window in the view.
    EXPECT_THROW(Make(L"<FdtTextControl><OverwriteSize controlWidth=''/></FdtTextControl>"), std::invalid_argument);
    EXPECT_THROW(Make(L"<FdtComboBoxControl groupType='x'/>"), std::runtime_error);
    EXPECT_THAT(ViewChildren(), IsEmpty());
}

TEST_F(ControlFactoryTest, AButtonRaisesItsActionWithItsTag)
{
    Show(L"<FdtButtonControl label='Reset' tag='r' actionId='5' tooltip='Restarts' enabled='0'/>"
         L"<FdtButtonControl label='Plain'/>");
    const HWND reset = frame::WindowWithText(host.get(), L"Reset");
    EXPECT_FALSE(IsWindowEnabled(reset));
    // The data has no tooltip attribute, so the text from the layout must survive the new label.
    Set(L"tag='r' label='Restart'");
    EXPECT_EQ(test::ToolTipOf(reset), L"Restarts");
    frame::Click(frame::WindowWithText(host.get(), L"Restart"));
    frame::Click(frame::WindowWithText(host.get(), L"Plain"));
    // The second button has neither action id nor tag: the id is then -1 read as unsigned,
    // 4294967295, and the text ends with the blank before the empty tag.
    EXPECT_THAT(TakeEvents(), ElementsAre(L"action 5 r", L"action 4294967295 "));
}

TEST_F(ControlFactoryTest, TheLineOfACaptionStartsWhereItsTextEnds)
{
    Show(L"<FdtCaptionControl tag='c' label='Bus'/>");
    // The line is the last child of the view. Its rectangle is read anew on each call, because a
    // new label moves it.
    const auto line = [&] { return win::RectInParent(ViewChildren().back()); };
    const LONG start = line().left;
    EXPECT_GT(start, 0);
    Set(L"tag='c' label='Bus settings'");
    EXPECT_GT(line().left, start);
    // With no text the line spans the full 400 by 20 of the caption. The text window stays, so
    // there are still two children.
    Set(L"tag='c' label=''");
    EXPECT_EQ(line(), (RECT{0, 0, 400, 20}));
    EXPECT_EQ(ViewChildren().size(), 2u);
}

TEST_F(ControlFactoryTest, AnImageKeepsItsPictureUntilAnotherLoads)
{
    // The layout names this file without a folder, and it is found beside the module. The second
    // file is given by its full path.
    const auto besideModule = std::filesystem::path(ModuleFileName()).replace_filename(L"control-image.bmp");
    const auto other = std::filesystem::path(besideModule).replace_filename(L"control-image-2.bmp");
    test::WriteBitmapFile(besideModule.wstring(), {30, 20}, RGB(255, 0, 0));
    test::WriteBitmapFile(other.wstring(), {10, 10}, RGB(0, 0, 255));
    const ScopeExit remove([&] {
        DeleteFileW(besideModule.c_str());
        DeleteFileW(other.c_str());
    });

    Show(L"<FdtImageControl tag='i' imagePath='control-image.bmp' height='40' actionId='3'/>");
    const HWND image = ViewChildren().at(0);
    const auto shown = reinterpret_cast<HBITMAP>(win::Send(image, STM_GETIMAGE, IMAGE_BITMAP));
    // The file was written in red, yet the loaded bitmap begins with the button face colour, so
    // the picture blends into the view.
    EXPECT_EQ(win::TopLeftColor(shown), GetSysColor(COLOR_BTNFACE));
    // None of these may replace the picture or resize it: the path already loaded, even with a new
    // size, a missing file, an unknown resource, a bad number, or no data. The window stays at the
    // 30 by 20 of the file.
    for (const wchar_t* data : {L"imagePath='control-image.bmp' width='5' height='5'", L"imagePath='missing.bmp'",
                                L"resourceId='9'", L"width='x'", L""}) {
        Set(L"tag='i' " + std::wstring(data));
        EXPECT_EQ(win::RectInParent(image), win::MakeRect(8, 8, 30, 20)) << data;
    }
    // A new path does load, and now the given 50 by 60 wins over the file's 10 by 10. The path is
    // escaped because it stands in an attribute.
    Set(L"tag='i' width='50' height='60' imagePath='" + EscapeXml(other.wstring()) + L"'");
    EXPECT_EQ(win::RectInParent(image), win::MakeRect(8, 8, 50, 60));

    win::Send(image, WM_LBUTTONUP);
    // The image has the tag i, but unlike a button's action, its action is recorded without a tag.
    EXPECT_THAT(TakeEvents(), ElementsAre(L"action 3 "));
}

TEST_F(ControlFactoryTest, AttachedButtonsAndImagesRaiseActionsAndOutlastTheirControls)
{
    const HWND buttonWindow = win::CreatePlainWindow({.className = WC_BUTTONW, .parent = ViewWindow(kView)});
    const HWND imageWindow = win::CreatePlainWindow({.className = WC_STATICW, .parent = ViewWindow(kView)});
    const auto clickBoth = [&] {
        // A button reports a click to its parent, so the message goes to the view with the
        // button's handle. The image takes the mouse message itself.
        win::Send(ViewWindow(kView), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), buttonWindow);
        win::Send(imageWindow, WM_LBUTTONUP);
    };
    // The windows must be attached before Create, which would otherwise have none to use. Destroy
    // comes before the first clicks on purpose: attached windows go on raising actions until the
    // control object itself is gone.
    const auto attach = [](auto& attached, HWND window, ActionId action) {
        attached.AttachWindow(window);
        attached.SetActionId(action);
        attached.Create();
        attached.Destroy();
    };
    {
        const ControlContext context{1, *Controller().GetView(kView), &Controller()};
        CFdtButtonControl button(context);
        CFdtImageControl image(context);
        attach(button, buttonWindow, 1);
        attach(image, imageWindow, 2);
        clickBoth();
    }
    // Both controls have left their scope, so these clicks must add no event to the two already
    // recorded, and the windows must still exist.
    clickBoth();
    EXPECT_THAT(TakeEvents(), ElementsAre(L"action 1 ", L"action 2 "));
    EXPECT_THAT(ViewChildren(), ElementsAre(buttonWindow, imageWindow));
}

} // namespace
