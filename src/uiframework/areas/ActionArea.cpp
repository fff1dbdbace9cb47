/*
 * Runs a dialog strip that shows buttons in a left and a right group, with an optional text or
 * picture at its left end. Each button is a child window kept in m_actions with its id; a click is
 * traced from the window back to the id and dispatched to the controller as an action event. The
 * info is painted by hand into m_infoRect, whose size is set first and whose position comes from
 * Layout. Layout runs again whenever buttons, info or window size change. The dialog must be
 * initialized before info is set, because the info's height derives from m_height.
 */
#include "uiframework/areas/ActionArea.h"

#include "uiframework/IUIController.h"
#include "uiframework/Resource.h"
#include "uiframework/UIEventsImpl.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr int kMargin = 10;
constexpr int kTextSlack = 3;
constexpr RECT kStandardButton = {0, 0, 100, 28};

void DrawInfoText(HDC dc, RECT rect, const std::wstring& text, const LOGFONTW& description, COLORREF color)
{
    const win::UniqueFont font(CreateFontIndirectW(&description));
    // Declared after the font so that it ends first; a font should not be deleted while a device
    // context still holds it.
    const win::Selection selection(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_NOPREFIX);
}

void DrawInfoPicture(HDC dc, const RECT& rect, HBITMAP bitmap, COLORREF transparentColor)
{
    const win::UniqueMemoryDC source(CreateCompatibleDC(dc));
    const win::Selection selection(source.get(), bitmap);
    const SIZE size = win::BitmapSize(bitmap);
    SetStretchBltMode(dc, HALFTONE);
    // Stretches the whole bitmap to the rectangle and leaves out pixels of the transparent color.
    TransparentBlt(dc, rect.left, rect.top, win::Width(rect), win::Height(rect), source.get(), 0, 0, size.cx, size.cy,
                   transparentColor);
}

// A button that is disabled while it has the focus leaves the keyboard without a window.
void EnableButton(HWND button, bool enable)
{
    // Must come before the disabling, because the message moves the focus on from the control that
    // has it now.
    if (!enable && GetFocus() == button)
        win::Send(GetParent(button), WM_NEXTDLGCTL);
    EnableWindow(button, enable);
}

} // namespace

CActionArea::CActionArea() : Dialog(IDD_ACTION_AREA) {}

bool CActionArea::AddAction(ActionId id, const std::wstring& text, ActionGroup group)
{
    return AddActionSized(id, text, group, kStandardButton);
}

bool CActionArea::AddActionSized(ActionId id, const std::wstring& text, ActionGroup group, const RECT& rect)
{
    // Keeps ids unique, so that FindButton has one possible answer.
    if (FindButton(id) != nullptr)
        return false;
    win::UniqueWindow button(win::CreatePlainWindow({
        .className = WC_BUTTONW,
        .parent = Handle(),
        .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
        .rect = rect,
        .text = text.c_str(),
    }));
    if (!button)
        return false;
    win::SetFont(button.get());
    m_actions.push_back({std::move(button), id, group});
    // Replaces the position given in the rectangle; only its width and height last.
    Layout();
    return true;
}

bool CActionArea::RemoveAction(ActionId id)
{
    if (std::erase_if(m_actions, [&](const Action& action) { return action.id == id; }) == 0)
        return false;
    Layout();
    return true;
}

void CActionArea::RemoveAllActions()
{
    m_actions.clear();
}

void CActionArea::EnableAction(ActionId id, bool enable)
{
    if (const HWND button = FindButton(id))
        EnableButton(button, enable);
}

void CActionArea::EnableAllActions(bool enable)
{
    for (const Action& action : m_actions)
        EnableButton(action.button.get(), enable);
}

bool CActionArea::SetActionText(const std::wstring& text, ActionId id)
{
    const HWND button = FindButton(id);
    return button != nullptr && win::SetText(button, text);
}

bool CActionArea::SetBitmapFile(const std::wstring& path)
{
    win::UniqueBitmap bitmap = win::LoadBitmapFile(path.c_str());
    const SIZE size = win::BitmapSize(bitmap.get());
    // Leaves before m_info is touched, so the earlier info stays in place.
    if (size.cx == 0 || size.cy == 0)
        return false;
    const SIZE shown = win::ShrinkToHeight(size, InfoHeight());
    // Read before the bitmap is moved into m_info on the next line.
    const COLORREF transparentColor = win::TopLeftColor(bitmap.get());
    m_info = InfoPicture{std::move(bitmap), transparentColor};
    m_infoRect = win::MakeRect(0, 0, shown.cx, shown.cy);
    LayoutAndRepaint();
    return true;
}

bool CActionArea::SetInfoText(const std::wstring& text, const LOGFONTW& font, COLORREF color)
{
    m_info = InfoText{text, font, color};
    // An empty rectangle makes MeasureInfoText measure again; otherwise the new text would be
    // squeezed into the old extent.
    m_infoRect = {};
    LayoutAndRepaint();
    return true;
}

win::Result CActionArea::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        // Taken once, so later resizing does not alter the info's height.
        m_height = win::Height(win::ScreenRect(Handle()));
        return FALSE;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_COMMAND:
        return message.CommandCode() == BN_CLICKED ? OnButtonClicked(message.CommandWindow()) : win::kUnhandled;
    case WM_HELP:
        if (m_controller != nullptr)
            m_controller->OnHelp(kHelpFromActionArea, message.Data<HELPINFO>().dwContextId);
        return TRUE;
    case WM_DESTROY:
        // Windows sends this to the parent before its children are destroyed, so the button
        // handles are still valid when their owners let go of them.
        RemoveAllActions();
        return win::kUnhandled;
    default:
        return win::kUnhandled;
    }
}

win::Result CActionArea::OnButtonClicked(HWND button)
{
    const auto action = std::ranges::find(m_actions, button, [](const Action& each) { return each.button.get(); });
    if (action == m_actions.end() || m_controller == nullptr)
        return win::kUnhandled;
    // The event has its own copy of the id, and the iterator is not used after the dispatch,
    // during which the list of actions may change.
    CActionEventImpl event(action->id);
    m_controller->DispatchEvent(event);
    return 0;
}

void CActionArea::Paint()
{
    // Created even when there is no info to draw, since a paint message keeps returning until the
    // update region is validated.
    const win::PaintDC dc(Handle());
    if (const auto* text = std::get_if<InfoText>(&m_info)) {
        DrawInfoText(dc, m_infoRect, text->text, text->font, text->color);
    } else if (const auto* picture = std::get_if<InfoPicture>(&m_info)) {
        DrawInfoPicture(dc, m_infoRect, picture->bitmap.get(), picture->transparentColor);
    }
}

void CActionArea::Layout()
{
    const RECT client = win::ClientRect(Handle());
    // Info is not measured without a button either, so a text set earlier gets its rectangle when
    // the first button is added.
    if (client.bottom == 0 || m_actions.empty())
        return;
    MeasureInfoText();
    // Moves the info to the margins and keeps its size; an empty rectangle stays empty.
    m_infoRect = win::MakeRect(kMargin, kMargin, win::Width(m_infoRect), win::Height(m_infoRect));

    // Centers a standard button: with a client height of 48 this is 24 - 14 = 10. A button of
    // another height gets the same top.
    const int top = client.bottom / 2 - win::Height(kStandardButton) / 2;
    // For info 60 wide, the right edge is 70 and left becomes 73, so the first button starts at
    // 83. Without info it starts at 10.
    int left = IsRectEmpty(&m_infoRect) ? 0 : m_infoRect.right + kTextSlack;
    for (const Action& action : m_actions) {
        if (action.group == ActionGroup::Left) {
            win::MoveTo(action.button.get(), left + kMargin, top);
            left = win::RectInParent(action.button.get()).right;
        }
    }
    int right = client.right;
    // Works inwards from the right edge in reverse, so the buttons read in the order they were
    // added. At a client width of 400, standard buttons start at 290 for the last and 180 for the
    // one before.
    for (const Action& action : m_actions | std::views::reverse) {
        if (action.group == ActionGroup::Right) {
            right -= kMargin + win::Width(win::ScreenRect(action.button.get()));
            win::MoveTo(action.button.get(), right, top);
        }
    }
}

void CActionArea::MeasureInfoText()
{
    auto* text = std::get_if<InfoText>(&m_info);
    // A rectangle that already has an extent counts as measured, so repeated layouts skip the font
    // work.
    if (text == nullptr || text->text.empty() || !IsRectEmpty(&m_infoRect))
        return;
    // Overrides the caller's font height so that the text fills the space between the margins.
    text->font.lfHeight = InfoHeight();
    const win::UniqueFont font(CreateFontIndirectW(&text->font));
    m_infoRect = win::MakeRect(0, 0, win::TextExtent(Handle(), text->text, font.get()).cx + kTextSlack, InfoHeight());
}

void CActionArea::LayoutAndRepaint()
{
    Layout();
    win::RepaintAll(Handle());
}

int CActionArea::InfoHeight() const
{
    // A strip 48 high leaves 28 between the two margins.
    return m_height - 2 * kMargin;
}

HWND CActionArea::FindButton(ActionId id) const
{
    const auto action = std::ranges::find(m_actions, id, &Action::id);
    return action != m_actions.end() ? action->button.get() : nullptr;
}
