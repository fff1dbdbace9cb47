#include "uiframework/controls/FdtButtonControl.h"

#include "uiframework/UIEventsImpl.h"

#include <commctrl.h>

void CFdtButtonControl::Create()
{
    CreateOwnWindow(WC_BUTTONW, kChildStyle | WS_TABSTOP | BS_PUSHBUTTON);
}

void CFdtButtonControl::ApplyControlData(const CXmlNode& element)
{
    ApplyTooltip(element, Handle());
    ApplyEnabled(element);
    ApplyLabel(element, Handle());
}

win::Result CFdtButtonControl::HandleMessage(const win::Message& message)
{
    if (!message.IsReflectedCommand(BN_CLICKED))
        return win::kUnhandled;
    CActionEventImpl event(m_actionId, GetTag());
    Dispatch(event);
    return 0;
}
