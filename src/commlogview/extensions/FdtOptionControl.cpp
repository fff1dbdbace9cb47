/*
 * Shows a set of choices as radio buttons, one below the other. The selection lives in m_choices
 * and the buttons mirror it: UpdateChecks carries it to the windows, and OnOptionSelected takes a
 * click back into it and raises an event. SetChoices has to come before the input is created,
 * because each choice gets its own button.
 */
#include "commlogview/extensions/FdtOptionControl.h"

#include "commlogview/extensions/OptionSetEvent.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

#include <commctrl.h>

CFdtOptionControl::COptionButton::COptionButton(CFdtOptionControl& owner, const std::wstring& choiceTag)
    : tag(choiceTag), button([&owner, choiceTag](bool checked) {
          // Choosing one button unchecks another, and only the checked one may report.
          if (checked)
              owner.OnOptionSelected(choiceTag);
      })
{}

void CFdtOptionControl::SetChoices(const CChoiceCollection& choices)
{
    m_choices.Assign(choices);
    // Without a selection the first choice is taken.
    if (m_choices.GetSelected().IsPlaceholder())
        m_choices.FindByTag(FirstTag());
}

void CFdtOptionControl::CreateInput(int x)
{
    DestroyInput();
    int y = 0;
    for (const CChoice& choice : m_choices) {
        // Only the first button opens a group and is given a tab stop. The others join that group,
        // within which checking one clears the rest.
        const DWORD groupStart = m_buttons.empty() ? WS_GROUP | WS_TABSTOP : 0;
        CCheckButton& button = m_buttons.emplace_back(*this, choice.GetTag()).button;
        CreateChild(button, {
                                .className = WC_BUTTONW,
                                .style = kChildStyle | BS_AUTORADIOBUTTON | groupStart,
                                .rect = ControlRect(x, y),
                                .text = choice.GetText().c_str(),
                            });
        y += kBoxPitch;
    }
    UpdateChecks();
}

std::vector<HWND> CFdtOptionControl::InputWindows() const
{
    std::vector<HWND> windows;
    for (const COptionButton& option : m_buttons)
        windows.push_back(option.button.Handle());
    return windows;
}

void CFdtOptionControl::UpdateChecks()
{
    // Every button is set, so the one selected before loses its mark.
    for (COptionButton& option : m_buttons)
        option.button.SetChecked(option.tag == m_choices.GetSelected().GetTag());
}

void CFdtOptionControl::OnOptionSelected(const std::wstring& tag)
{
    // Choosing the current option again raises no event.
    if (tag == m_choices.GetSelected().GetTag())
        return;
    // Stored before the event is built, which carries the new selection, and also when events are
    // blocked.
    m_choices.FindByTag(tag);
    if (CanRaiseEvents()) {
        COptionSetEventImpl event(GetViewId(), GetControlId(), GetTag(), m_choices.GetSelected());
        Raise(event);
    } else {
        UpdateState();
    }
}

void CFdtOptionControl::ApplyControlData(const CXmlNode& element)
{
    const CBlockEvents blocked = BlockEvents();
    ApplyUntilFailure([&] {
        ApplyTooltip(element, LabelWindow());
        ApplyLabel(element, LabelWindow());
        ApplyAvailable(element);
        ApplySemanticError(element);
        ApplyModified(element);
        // An element without a value selects the first choice. This must precede UpdateChecks,
        // which reads the selection.
        m_choices.FindByTag(element.Attribute(L"value", FirstTag()));
        UpdateChecks();
        ApplyEnabled(element);
        UpdateState();
    });
}
