#include "uiframework/areas/ToolbarArea.h"

#include "uiframework/ITextResource.h"
#include "uiframework/IUIController.h"
#include "uiframework/UIEventsImpl.h"

namespace {

constexpr SIZE kImageSize = {16, 15};
constexpr int kImagesAtATime = 4;
constexpr COLORREF kTransparentColor = RGB(0, 0, 0);
constexpr int kNoImage = -1;
constexpr INT_PTR kNoLabel = -1;
constexpr size_t kLongestText = 255;

TBBUTTON ButtonOfType(ToolbarButtonType type)
{
    const bool check = type == ToolbarButtonType::Checked || type == ToolbarButtonType::Unchecked;
    const bool enabled = check || type == ToolbarButtonType::Push;
    TBBUTTON button{};
    button.fsStyle = check ? BTNS_CHECK : BTNS_BUTTON;
    button.fsState = (enabled ? TBSTATE_ENABLED : 0) | (type == ToolbarButtonType::Checked ? TBSTATE_CHECKED : 0);
    return button;
}

} // namespace

CToolbarArea::~CToolbarArea()
{
    Destroy();
}

bool CToolbarArea::Create(HWND parent)
{
    win::UseCommonControls(ICC_BAR_CLASSES);
    if (!Window::Create({.className = TOOLBARCLASSNAMEW,
                         .parent = parent,
                         .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_TOOLTIPS})) {
        return false;
    }
    win::Send(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    win::Send(Handle(), TB_AUTOSIZE);
    m_height = win::Height(win::ScreenRect(Handle()));
    // From here on the toolbar stays where its owner puts it, also when buttons come and go.
    win::ModifyStyle(Handle(), 0, CCS_NORESIZE | CCS_NOPARENTALIGN);
    m_images.reset(
        ImageList_Create(kImageSize.cx, kImageSize.cy, ILC_COLOR32 | ILC_MASK, kImagesAtATime, kImagesAtATime));
    win::Send(Handle(), TB_SETIMAGELIST, 0, m_images.get());
    return true;
}

void CToolbarArea::AddIconButton(ActionId id, HICON icon, ToolbarButtonType type, const std::wstring& text)
{
    if (Exists() && icon != nullptr)
        AddButton(id, ImageList_AddIcon(m_images.get(), icon), type, text);
}

void CToolbarArea::AddResourceButton(ActionId id, UINT bitmapId, ToolbarButtonType type, const std::wstring& text)
{
    AddButton(id, AddImage(win::LoadBitmapResource(bitmapId, kImageSize)), type, text);
}

void CToolbarArea::AddFileButton(ActionId id, const std::wstring& bitmapPath, ToolbarButtonType type,
                                 const std::wstring& text)
{
    AddButton(id, AddImage(win::LoadBitmapFile(bitmapPath.c_str(), kImageSize)), type, text);
}

int CToolbarArea::AddImage(const win::UniqueBitmap& bitmap)
{
    return Exists() && bitmap ? ImageList_AddMasked(m_images.get(), bitmap.get(), kTransparentColor) : kNoImage;
}

void CToolbarArea::AddButton(ActionId id, int image, ToolbarButtonType type, const std::wstring& text)
{
    if (image < 0)
        return;
    TBBUTTON button = ButtonOfType(type);
    button.iBitmap = image;
    button.idCommand = static_cast<int>(id);
    button.iString = kNoLabel;
    button.dwData = m_buttonTexts.size();
    m_buttonTexts.push_back(text.size() > kLongestText ? text.substr(0, kLongestText) + L"..." : text);
    win::Send(Handle(), TB_ADDBUTTONSW, 1, &button);
}

void CToolbarArea::RemoveButton(ActionId id)
{
    if (const LRESULT index = win::Send(Handle(), TB_COMMANDTOINDEX, id); index >= 0)
        win::Send(Handle(), TB_DELETEBUTTON, index);
}

void CToolbarArea::EnableButton(ActionId id, bool enable)
{
    win::Send(Handle(), TB_ENABLEBUTTON, id, enable);
}

void CToolbarArea::AddSeparator()
{
    TBBUTTON separator{};
    separator.fsStyle = BTNS_SEP;
    separator.idCommand = static_cast<int>(kNoAction);
    separator.iString = kNoLabel;
    win::Send(Handle(), TB_ADDBUTTONSW, 1, &separator);
}

void CToolbarArea::GetToolTipText(ActionId id, NMTTDISPINFOW& request)
{
    const std::optional<TBBUTTON> button = FindButton(id);
    if (!button)
        return;
    if (button->fsState & TBSTATE_ENABLED) {
        m_toolTipText = m_buttonTexts.at(button->dwData);
    } else {
        m_toolTipText = m_texts != nullptr ? m_texts->GetTextById(TextId::ButtonDisabled) : std::wstring();
    }
    request.lpszText = m_toolTipText.data();
    request.hinst = nullptr;
}

std::optional<TBBUTTON> CToolbarArea::FindButton(ActionId id) const
{
    const LRESULT index = win::Send(Handle(), TB_COMMANDTOINDEX, id);
    TBBUTTON button{};
    return index >= 0 && win::Send(Handle(), TB_GETBUTTON, index, &button) ? std::optional(button) : std::nullopt;
}

win::Result CToolbarArea::HandleMessage(const win::Message& message)
{
    if (!message.IsReflectedCommand(BN_CLICKED))
        return win::kUnhandled;
    OnClicked(message.CommandId());
    return 0;
}

void CToolbarArea::OnClicked(ActionId id)
{
    const std::optional<TBBUTTON> button = FindButton(id);
    if (!button || m_controller == nullptr)
        return;
    CActionEventImpl event(id);
    if (button->fsStyle & BTNS_CHECK)
        event.SetActionState(button->fsState & TBSTATE_CHECKED ? ActionState::Checked : ActionState::Unchecked);
    m_controller->DispatchEvent(event);
}
