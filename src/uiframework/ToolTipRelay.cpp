/*
 * Watches the messages that the thread takes from its queue and hands the mouse messages to the
 * tooltip registered for an ancestor of their window. CToolTipRelayUse installs the hook; the add
 * and remove functions maintain the table it reads.
 */
#include "uiframework/ToolTipRelay.h"

#include "platform/ModulePath.h"
#include "platform/window/Gdi.h"
#include "platform/window/WindowFunctions.h"

#include <map>

namespace {

int g_users = 0;
win::UniqueHook g_hook;
std::map<HWND, HWND> g_ownerOfToolTip;

void Relay(const MSG& message)
{
    for (const auto& [toolTip, owner] : g_ownerOfToolTip) {
        if (IsChild(owner, message.hwnd)) {
            win::Send(toolTip, TTM_RELAYEVENT, 0, &message);
            return;
        }
    }
}

LRESULT CALLBACK RelayHookProc(int code, WPARAM removal, LPARAM message) noexcept
{
    // A peek that leaves the message in the queue is skipped, or the same message would be relayed
    // twice.
    if (code >= 0 && (removal & PM_REMOVE) != 0) {
        const MSG& received = *reinterpret_cast<const MSG*>(message);
        if (received.message >= WM_MOUSEMOVE && received.message <= WM_XBUTTONDBLCLK)
            Relay(received);
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

} // namespace

bool AddToolTipRelay(HWND toolTip, HWND owner)
{
    return g_ownerOfToolTip.try_emplace(toolTip, owner).second;
}

bool RemoveToolTipRelay(HWND toolTip)
{
    return g_ownerOfToolTip.erase(toolTip) != 0;
}

CToolTipRelayUse::CToolTipRelayUse()
{
    ++g_users;
    // Tests the hook and not the count, so a later user tries again after a failed installation.
    if (!g_hook)
        g_hook.reset(SetWindowsHookExW(WH_GETMESSAGE, RelayHookProc, ThisModule(), GetCurrentThreadId()));
}

CToolTipRelayUse::~CToolTipRelayUse()
{
    if (--g_users == 0) {
        g_hook.reset();
        g_ownerOfToolTip.clear();
    }
}
