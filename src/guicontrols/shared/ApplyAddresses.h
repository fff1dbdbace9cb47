#pragma once

#include "guicontrols/shared/AddressListView.h"
#include "guicontrols/shared/UIAddrManager.h"
#include "platform/ScopeExit.h"

// ApplyNewDeviceAddress of both address lists. S_FALSE when a change was refused: it stays pending and its row is
// selected, so that the user sees what keeps the window open.
inline HRESULT ApplyAddresses(CUIAddrManager& rows, CAddressListView& list, IAddressSettingCallback& target)
{
    // Moving a device takes seconds.
    const ScopeExit restoreCursor([previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT))] { SetCursor(previous); });
    const bool allApplied = rows.ApplyAll(target);
    if (!allApplied)
        list.SelectRow(rows.FindPendingRow());
    rows.SelectRow(list.GetSelectedRow());
    return allApplied ? S_OK : S_FALSE;
}
