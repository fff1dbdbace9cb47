#include "tests/support/ControlsFixture.h"

#include "commlogview/extensions/OptionSetEvent.h"
#include "platform/Text.h"

namespace test {
namespace {

std::wstring Assignment(const CControlEvent& event, const std::wstring& value, bool valid = true)
{
    return event.GetTag() + L"=" + value + (valid ? L"" : L" invalid");
}

std::optional<std::wstring> Describe(const CUIEventBase& event)
{
    if (const auto* text = dynamic_cast<const CTextDataSetEvent*>(&event))
        return Assignment(*text, text->GetText(), text->GetFlag());
    if (const auto* bits = dynamic_cast<const CBitEnumSetEvent*>(&event))
        return Assignment(*bits, std::to_wstring(bits->GetBitValue()), bits->GetFlag());
    if (const auto* pick = dynamic_cast<const CComboBoxSetEvent*>(&event))
        return Assignment(*pick, pick->GetChoice().GetTag() + L" at " + std::to_wstring(pick->GetIndex()));
    if (const auto* option = dynamic_cast<const COptionSetEvent*>(&event))
        return Assignment(*option, option->GetChoice().GetTag());
    if (const auto* action = dynamic_cast<const CActionEvent*>(&event))
        return L"action " + std::to_wstring(action->GetActionId()) + L" " + action->GetParameter();
    return std::nullopt;
}

} // namespace

Row::Row(HWND parent, const std::wstring& labelText)
    : label(WindowWithText(parent, labelText)), icon(GetWindow(label, GW_HWNDNEXT))
{
    if (icon == nullptr)
        throw std::runtime_error("No control has the label " + ToUtf8(labelText));
}

HWND Row::Input(int index) const
{
    return GetWindow(index == 0 ? icon : Input(index - 1), GW_HWNDNEXT);
}

ControlState Row::State() const
{
    constexpr std::pair<int, ControlState> kIcons[] = {
        {34, ControlState::Normal},       {31, ControlState::Modified}, {16, ControlState::Refreshing},
        {29, ControlState::NotAvailable}, {30, ControlState::Error},
    };
    const auto shown = reinterpret_cast<HICON>(win::Send(icon, STM_GETICON));
    for (const auto& [id, state] : kIcons) {
        if (shown != nullptr && shown == GetResourceIcon(static_cast<IconId>(id)))
            return state;
    }
    throw std::runtime_error("The control shows no state icon");
}

std::wstring Row::Checks(int count) const
{
    std::wstring checks;
    for (int index = 0; index < count; ++index)
        checks += win::Send(Input(index), BM_GETCHECK) == BST_CHECKED ? L'x' : L'-';
    return checks;
}

std::wstring ToolTipOf(HWND window)
{
    std::wstring text;
    HWND toolTip = nullptr;
    while (text.empty() && (toolTip = FindWindowExW(nullptr, toolTip, TOOLTIPS_CLASSW, nullptr)) != nullptr)
        text = ToolTipText(toolTip, window);
    return text;
}

ControlsFixture::ControlsFixture(const CLayoutVocabulary& vocabulary) : FrameworkFixture(vocabulary)
{
    model.onEvent = [this](CUIEventBase& event) {
        if (const std::optional<std::wstring> description = Describe(event)) {
            events.push_back(*description);
            if (answer)
                answer(event);
        }
    };
}

void ControlsFixture::Show(const std::wstring& controls, const std::wstring& areaAttributes)
{
    if (!host)
        Open(L"<NavigationArea hide='1'/>");
    Controller().LoadLayoutDescription(L"<ApplicationArea " + areaAttributes +
                                       L"><GenericView viewId='1' layoutManager='SingleColumnLayout'>" + controls +
                                       L"</GenericView></ApplicationArea>");
    Controller().ActivateView(kView);
    model.TakeLog();
}

void ControlsFixture::Set(const std::wstring& attributes, const std::wstring& content)
{
    Controller().SetControlData(kView, L"<ControlData " + attributes + L">" + content + L"</ControlData>");
}

void ControlsFixture::Leave()
{
    SetFocus(host.get());
    PumpPending();
}

} // namespace test
