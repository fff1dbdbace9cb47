#include "uiframework/controls/FdtComboBoxControl.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/UIEventsImpl.h"

#include <commctrl.h>

namespace {

constexpr int kListLines = 7;
constexpr int kSelectionField = -1;

} // namespace

void CFdtComboBoxControl::CreateInput(int x)
{
    CreateChild(m_comboBox, {
                                .className = WC_COMBOBOXW,
                                .style = kChildStyle | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                                .exStyle = WS_EX_CLIENTEDGE,
                                .rect = ControlRect(x, 0),
                            });
    CreateUnit(x);
}

void CFdtComboBoxControl::SetChoices(const CChoiceCollection& choices)
{
    m_choices.Assign(choices);
    win::Send(m_comboBox.Handle(), CB_RESETCONTENT);
    for (const CChoice& choice : m_choices)
        win::Send(m_comboBox.Handle(), CB_ADDSTRING, 0, choice.GetText().c_str());
}

void CFdtComboBoxControl::ApplyControlData(const CXmlNode& element)
{
    const CBlockEvents blocked = BlockEvents();
    ApplyChoices(element);
    ApplyAvailable(element);
    ApplySelection(element);
    ApplySemanticError(element);
    ApplyTooltip(element, LabelWindow());
    ApplyUnit(element, UnitWindow());
    ApplyLabel(element, LabelWindow());
    ApplyRefreshing(element);
    ApplyEnabled(element);
    ApplyVisible(element);
    ApplyModified(element);
    UpdateState();
}

void CFdtComboBoxControl::ApplyChoices(const CXmlNode& element)
{
    if (const CXmlNode list = element.SelectOne(L".//ChoiceCollection")) {
        const CChoiceCollection choices = CChoiceCollection::FromXml(list);
        if (!choices.Equals(m_choices))
            SetChoices(choices);
    }
}

void CFdtComboBoxControl::ApplySelection(const CXmlNode& element)
{
    const int index =
        element.HasAttribute(L"value") ? m_choices.FindByTag(element.Attribute(L"value")) : CChoiceCollection::kNone;
    win::Send(m_comboBox.Handle(), CB_SETCURSEL, index);
}

win::Result CFdtComboBoxControl::HandleComboBoxMessage(const win::Message& message)
{
    if (message.IsReflectedCommand(CBN_SELCHANGE)) {
        OnSelChange();
    } else if (message.IsReflectedCommand(CBN_DROPDOWN)) {
        OnDropDown();
    }
    return win::kUnhandled;
}

void CFdtComboBoxControl::OnSelChange()
{
    if (CanRaiseEvents()) {
        const auto index = static_cast<int>(win::Send(m_comboBox.Handle(), CB_GETCURSEL));
        CComboBoxSetEventImpl event(GetViewId(), GetControlId(), GetTag(), m_choices.GetAt(index), index);
        Raise(event);
    } else if (!AreEventsBlocked()) {
        UpdateState();
    }
}

// The height given to a combo box is the height that it has with its list open.
void CFdtComboBoxControl::OnDropDown()
{
    const HWND comboBox = m_comboBox.Handle();
    const auto lineHeight = static_cast<int>(win::Send(comboBox, CB_GETITEMHEIGHT, kSelectionField));
    RECT rect = win::RectInParent(comboBox);
    rect.bottom = rect.top + lineHeight * kListLines;
    win::Move(comboBox, rect);
}
