#include "uiframework/DialogMessageHook.h"

#include "platform/ModulePath.h"
#include "platform/window/Gdi.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

constexpr unsigned kSlotCount = CDialogMessageHook::kSlotCount;
using Slot = HWND;
using Slots = std::array<Slot, kSlotCount>;

std::map<const CDialogMessageHook*, Slots> g_registrations;
win::UniqueHook g_hook;

// A window without tab stops inside, such as the tree, is its own.
win::TabStops TabStopsOf(HWND window)
{
    const win::TabStops inside = win::FindTabStops(window);
    return inside.first != nullptr ? inside : win::TabStops{window, window};
}

bool IsUsable(HWND window)
{
    return IsWindowVisible(window) && win::IsTabStop(TabStopsOf(window).first);
}

// An open menu, or a window being moved or sized, reads the keys although they are addressed to the focus window.
bool SystemHasKeyboard()
{
    GUITHREADINFO state{};
    state.cbSize = sizeof state;
    return GetGUIThreadInfo(GetCurrentThreadId(), &state) && (state.flags & (GUI_INMENUMODE | GUI_INMOVESIZE)) != 0;
}

// True when the key was a Tab that leaves the slot's window and another slot took the focus.
bool TabToNeighbour(const Slots& slots, unsigned current, const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || win::IsKeyDown(VK_CONTROL))
        return false;
    const bool backwards = win::IsKeyDown(VK_SHIFT);
    const win::TabStops stops = TabStopsOf(slots[current]);
    if (!win::IsWithin(backwards ? stops.first : stops.last, message.hwnd))
        return false;
    for (unsigned step = 1; step <= kSlotCount; ++step) {
        const HWND next = slots[(current + (backwards ? kSlotCount - step : step)) % kSlotCount];
        if (IsUsable(next)) {
            const win::TabStops nextStops = TabStopsOf(next);
            SetFocus(next);
            SetFocus(backwards ? nextStops.last : nextStops.first);
            return true;
        }
    }
    return false;
}

bool HandleKey(const Slots& slots, MSG& message)
{
    for (unsigned slot = 0; slot < kSlotCount; ++slot) {
        if (win::IsWithin(slots[slot], message.hwnd) &&
            (TabToNeighbour(slots, slot, message) || IsDialogMessageW(slots[slot], &message))) {
            return true;
        }
    }
    return false;
}

void OnKeyboardMessage(MSG& message)
{
    // A copy, because a key may close the control that it goes to.
    const auto registrations = g_registrations;
    for (const auto& [owner, slots] : registrations) {
        if (HandleKey(slots, message)) {
            message.hwnd = nullptr;
            message.message = WM_NULL;
            message.wParam = 0;
            message.lParam = 0;
            const HWND focus = GetFocus();
            if (const HWND parent = GetParent(focus))
                win::Send(parent, CDialogMessageHook::kFocusMovedMessage, focus);
            return;
        }
    }
}

void Forget(const CDialogMessageHook* owner)
{
    g_registrations.erase(owner);
    if (g_registrations.empty())
        g_hook.reset();
}

} // namespace

CDialogMessageHook::~CDialogMessageHook()
{
    Forget(this);
}

bool CDialogMessageHook::Register(unsigned slot, HWND window)
{
    if (slot >= kSlotCount)
        return false;
    if (!g_hook)
        g_hook.reset(SetWindowsHookExW(WH_GETMESSAGE, HookProc, ThisModule(), GetCurrentThreadId()));
    if (!g_hook)
        return false;
    g_registrations[this][slot] = window;
    return true;
}

void CDialogMessageHook::Unregister(unsigned slot)
{
    const auto found = g_registrations.find(this);
    if (slot >= kSlotCount || found == g_registrations.end())
        return;
    Slots& slots = found->second;
    slots[slot] = nullptr;
    if (std::ranges::none_of(slots, [](HWND window) { return IsWindow(window); }))
        Forget(this);
}

LRESULT CALLBACK CDialogMessageHook::HookProc(int code, WPARAM removal, LPARAM message) noexcept
{
    const LRESULT result = CallNextHookEx(nullptr, code, removal, message);
    if (code < 0 || (removal & PM_REMOVE) == 0)
        return result;
    MSG& received = *reinterpret_cast<MSG*>(message);
    if (received.message >= WM_KEYFIRST && received.message <= WM_KEYLAST && !SystemHasKeyboard()) {
        try {
            OnKeyboardMessage(received);
        } catch (const std::bad_alloc&) {
            // The key goes on as if there were no hook.
        }
    }
    return result;
}
