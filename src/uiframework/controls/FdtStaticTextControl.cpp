#include "uiframework/controls/FdtStaticTextControl.h"

#include <commctrl.h>

void CFdtStaticTextControl::Create()
{
    CreateOwnWindow(WC_STATICW, kChildStyle | SS_LEFT);
}
