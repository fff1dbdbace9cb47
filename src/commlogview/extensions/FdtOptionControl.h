#pragma once

#include "uiframework/controls/CheckButton.h"
#include "uiframework/controls/ChoiceCollection.h"
#include "uiframework/controls/FdtValueControl.h"

#include <list>

// A column of option buttons, one for each choice. It has no refreshing state.
class CFdtOptionControl final : public CFdtValueControl
{
public:
    static constexpr wchar_t kType[] = L"FdtOptionControl";

    explicit CFdtOptionControl(const ControlContext& context) : CFdtValueControl(context, kButtonSize) {}

    std::wstring GetControlType() const override { return kType; }
    void Destroy() override {} // the windows end with the control
    void ApplyControlData(const CXmlNode& element) override;

    // Takes effect in Create. The first choice is selected unless another one is.
    void SetChoices(const CChoiceCollection& choices);

    void EnableButtons(bool enable) { EnableInput(enable); }
    void UpdateChecks();
    // The control may be gone on return.
    void OnOptionSelected(const std::wstring& tag);

private:
    static constexpr SIZE kButtonSize = {160, kBoxHeight};

    struct COptionButton
    {
        COptionButton(CFdtOptionControl& owner, const std::wstring& choiceTag);

        std::wstring tag;
        CCheckButton button;
    };

    void CreateInput(int x) override;
    void DestroyInput() override { m_buttons.clear(); }
    std::vector<HWND> InputWindows() const override;

    std::wstring FirstTag() const { return m_choices.GetAt(0).GetTag(); }

    CChoiceCollection m_choices;
    std::list<COptionButton> m_buttons;
};
