#pragma once

#include "tests/support/FrameworkFixture.h"
#include "uiframework/controls/IFdtControl.h"

namespace test {

// The windows of a value control, found by the text of its label.
struct Row
{
    Row(HWND parent, const std::wstring& labelText);

    // The input window with that index. In a row with a unit, that follows the only input.
    HWND Input(int index = 0) const;
    HWND Unit() const { return Input(1); }

    // What the icon shows.
    ControlState State() const;
    // One character for each of the first buttons: "x" when it is checked, else "-".
    std::wstring Checks(int count) const;

    HWND label;
    HWND icon;
};

// The tooltip that the user would see over the window.
std::wstring ToolTipOf(HWND window);

// Works real controls and writes down their events as "tag=value", with " invalid" for a value that the validator
// refused, or as "action id parameter".
class ControlsFixture : public FrameworkFixture
{
protected:
    static constexpr ViewId kView = 1;

    explicit ControlsFixture(const CLayoutVocabulary& vocabulary = CLayoutVocabulary::GetInstance());

    // Shows these controls in one column as view kView, in place of the previous ones.
    void Show(const std::wstring& controls, const std::wstring& areaAttributes = L"enableIconTooltip='1'");
    // Applies one ControlData element to view kView.
    void Set(const std::wstring& attributes, const std::wstring& content = {});

    Row Find(const std::wstring& label) const { return {host.get(), label}; }
    // Takes the focus out of the view.
    void Leave();

    std::vector<std::wstring> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::wstring> events;
    // Runs for each of those events, as the edit model's answer.
    std::function<void(CUIEventBase&)> answer;
};

} // namespace test
