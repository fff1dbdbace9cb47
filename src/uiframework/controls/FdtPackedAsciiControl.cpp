#include "uiframework/controls/FdtPackedAsciiControl.h"

#include "uiframework/controls/PackedAscii.h"

win::Result CFdtPackedAsciiControl::HandleEditMessage(const win::Message& message)
{
    const bool refused = (message.id == WM_CHAR && !IsPackedAsciiInput(message.wParam)) ||
                         (message.id == WM_PASTE && !IsClipboardPackedAscii(EditWindow()));
    return refused ? 0 : CFdtTextControl::HandleEditMessage(message);
}
