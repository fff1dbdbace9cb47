#include "uiframework/controls/CheckButton.h"

void CCheckButton::SetChecked(bool checked)
{
    win::Send(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

win::Result CCheckButton::HandleMessage(const win::Message& message)
{
    if (message.IsReflectedCommand(BN_CLICKED)) {
        // A copy, because the click may end in the deletion of this button.
        const ClickHandler onClicked = m_onClicked;
        onClicked(win::Send(Handle(), BM_GETCHECK) == BST_CHECKED);
    }
    return win::kUnhandled;
}
