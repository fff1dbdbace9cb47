#pragma once

#include <windows.h>

// Passes the mouse messages of a window's descendants to that window's tooltip control, which a frame's message loop
// does not do. One hook serves the module; for the user-interface thread only.

// False when the tooltip control is there already, or is not there.
bool AddToolTipRelay(HWND toolTip, HWND owner);
bool RemoveToolTipRelay(HWND toolTip);

// Keeps the hook installed for its own lifetime. The last one to go empties the table.
class CToolTipRelayUse
{
public:
    CToolTipRelayUse();
    CToolTipRelayUse(const CToolTipRelayUse&) = delete;
    CToolTipRelayUse& operator=(const CToolTipRelayUse&) = delete;
    ~CToolTipRelayUse();
};
