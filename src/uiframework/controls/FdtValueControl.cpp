#include "uiframework/controls/FdtValueControl.h"

#include "platform/window/Gdi.h"
#include "uiframework/IconCache.h"
#include "uiframework/ITextResource.h"
#include "uiframework/IUIController.h"
#include "uiframework/UIEvents.h"
#include "uiframework/views/IApplicationView.h"

#include <algorithm>

namespace {

constexpr int kLabelHeight = 32;
constexpr int kIconSize = 16;
constexpr int kIconInputGap = 10;
constexpr int kInputUnitGap = 10;
constexpr SIZE kUnitSize = {50, 24};

struct Appearance
{
    ControlState state;
    IconId icon;
    std::optional<TextId> text;
};

constexpr Appearance kAppearances[] = {
    {ControlState::Normal, IconId::Normal, std::nullopt},
    {ControlState::Modified, IconId::Modified, TextId::ValueModified},
    {ControlState::Refreshing, IconId::Refreshing, TextId::ValueRefreshing},
    {ControlState::NotAvailable, IconId::NotAvailable, TextId::ValueNotAvailable},
    {ControlState::Error, IconId::Invalid, std::nullopt},
};

const Appearance& AppearanceOf(ControlState state)
{
    return *std::ranges::find(kAppearances, state, &Appearance::state);
}

// A static without SS_NOTIFY lets the mouse through and so never shows its tooltip.
HWND TakeForToolTips(HWND window)
{
    if (!IsWindow(window))
        return nullptr;
    win::ModifyStyle(window, 0, SS_NOTIFY);
    return window;
}

} // namespace

void CFdtValueControl::Create()
{
    if (IsAttached())
        return;
    m_label = CreateStatic(kChildStyle | SS_NOTIFY, {0, 0, m_labelWidth, LabelHeight()});
    m_icon =
        CreateStatic(WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY, win::MakeRect(m_labelWidth, 0, kIconSize, kIconSize));
    SetStateIcon(m_icon, GetResourceIcon(IconId::Normal));
    CreateInput(m_labelWidth + kIconSize + kIconInputGap);
}

void CFdtValueControl::CreateUnit(int inputX)
{
    const int x = inputX + ControlSize().cx + kInputUnitGap;
    m_unit = CreateStatic(kChildStyle, win::MakeRect(x, 0, kUnitSize.cx, kUnitSize.cy));
}

HWND CFdtValueControl::CreateStatic(DWORD style, const RECT& rect)
{
    win::UniqueWindow window(
        win::CreatePlainWindow({.className = WC_STATICW, .parent = ViewWindow(), .style = style, .rect = rect}));
    win::SetFont(window.get());
    return m_ownStatics.emplace_back(std::move(window)).get();
}

int CFdtValueControl::LabelHeight() const
{
    return LabelLines() > 1 ? LabelLines() * win::TextExtent(ViewWindow(), L"(").cy : kLabelHeight;
}

void CFdtValueControl::AttachRow(HWND label, HWND icon, HWND unit, bool readOnly)
{
    SetAttached();
    m_label = TakeForToolTips(label);
    m_icon = TakeForToolTips(icon);
    m_unit = IsWindow(unit) ? unit : nullptr;
    m_readOnly = m_readOnly || readOnly;
}

void CFdtValueControl::Destroy()
{
    if (IsAttached())
        return;
    m_label = m_icon = m_unit = nullptr;
    m_ownStatics.clear();
    DestroyInput();
}

std::vector<HWND> CFdtValueControl::Windows() const
{
    std::vector<HWND> windows = InputWindows();
    windows.insert(windows.end(), {m_label, m_icon, m_unit});
    return windows;
}

void CFdtValueControl::SetLabelText(const std::wstring& text)
{
    win::SetText(m_label, text);
}

void CFdtValueControl::SetUnitText(const std::wstring& text)
{
    win::SetText(m_unit, text);
}

void CFdtValueControl::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    EnableInput(!readOnly);
}

void CFdtValueControl::UpdateReadOnly()
{
    if (!m_readOnly)
        EnableInput(IsEditable());
}

void CFdtValueControl::EnableInput(bool enable)
{
    for (const HWND window : InputWindows())
        EnableWindow(window, enable);
}

void CFdtValueControl::Raise(CControlEvent& event)
{
    if (!Dispatch(event))
        return;
    if (event.GetError())
        SetSemanticError(*event.GetError());
    UpdateState();
}

CFdtValueControl::Verdict CFdtValueControl::JudgeState()
{
    const auto plain = [this](ControlState state) {
        return Verdict{state, HasIconToolTips() ? GetStateText(state) : std::wstring()};
    };
    if (!IsAvailable())
        return plain(ControlState::NotAvailable);
    if (IsRefreshing())
        return plain(ControlState::Refreshing);
    if (const std::optional<std::wstring> refusal = CheckValue())
        return {ControlState::Error, *refusal};
    if (SemanticError())
        return {ControlState::Error, *SemanticError()};
    return plain(IsModified() ? ControlState::Modified : ControlState::Normal);
}

void CFdtValueControl::UpdateState()
{
    const Verdict verdict = JudgeState();
    if (m_icon != nullptr) {
        SetStateIcon(m_icon, GetResourceIcon(AppearanceOf(verdict.state).icon));
        ShowToolTip(m_icon, verdict.toolTip);
    }
    if (std::exchange(m_state, verdict.state) != verdict.state)
        View().UpdateViewState(GetControlId());
}

std::wstring CFdtValueControl::GetStateText(ControlState state) const
{
    const std::optional<TextId> text = AppearanceOf(state).text;
    const ITextResource* texts = Controller() != nullptr ? Controller()->GetTextProvider() : nullptr;
    return text && texts != nullptr ? texts->GetTextById(*text) : std::wstring();
}
