#include "dtmbaselibrary/foundation/PumpingWait.h"

#include <algorithm>
#include <optional>

namespace {

constexpr UINT kLastKeyboardMessage = 0x0109; // WM_UNICHAR
constexpr UINT kLastMouseMessage = 0x020D;    // WM_XBUTTONDBLCLK
constexpr DWORD kWaitAllPollMs = 10;

bool IsUserInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= kLastKeyboardMessage) ||
           (message >= WM_MOUSEFIRST && message <= kLastMouseMessage);
}

// Holds WM_QUIT back until the pumping is over: posted again at once, it would be fetched again at once.
class MessagePump
{
public:
    MessagePump() = default;
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    ~MessagePump()
    {
        if (m_exitCode)
            PostQuitMessage(*m_exitCode);
    }

    // False when the queue is empty.
    bool DispatchOne()
    {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            return false;

        if (message.message == WM_QUIT) {
            m_exitCode = static_cast<int>(message.wParam);
        } else if (!IsUserInput(message.message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return true;
    }

private:
    std::optional<int> m_exitCode;
};

// WAIT_TIMEOUT also when it was a message that ended the wait.
DWORD WaitForHandlesOrMessage(DWORD count, const HANDLE* handles, bool waitAll, DWORD timeoutMs)
{
    // Told to wait for all, the system would wait for a message as well as for the handles.
    if (waitAll && count != 0) {
        const DWORD result = WaitForMultipleObjects(count, handles, TRUE, 0);
        if (result == WAIT_TIMEOUT)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min(timeoutMs, kWaitAllPollMs), QS_ALLINPUT);
        return result;
    }

    const DWORD result = MsgWaitForMultipleObjects(count, handles, FALSE, timeoutMs, QS_ALLINPUT);
    return result == WAIT_OBJECT_0 + count ? WAIT_TIMEOUT : result;
}

} // namespace

void PumpMessages()
{
    MessagePump pump;
    while (pump.DispatchOne()) {
    }
}

// The handles and the clock are looked at after every message, so an endless stream of them prolongs nothing.
// The thread blocks only on an empty queue, because a message that somebody has peeked at would not wake it.
DWORD WaitForObjectsPumping(DWORD count, const HANDLE* handles, bool waitAll, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    const auto remaining = [&] {
        return timeoutMs == INFINITE ? INFINITE : timeoutMs - std::min(timeoutMs, GetTickCount() - start);
    };

    MessagePump pump;
    DWORD result = WaitForHandlesOrMessage(count, handles, waitAll, 0);
    while (result == WAIT_TIMEOUT) {
        const bool busy = pump.DispatchOne();
        result = WaitForHandlesOrMessage(count, handles, waitAll, busy ? 0 : remaining());
        if (remaining() == 0)
            break;
    }
    return result;
}

bool WaitForSingleObjectPumping(HANDLE handle, DWORD timeoutMs)
{
    return WaitForObjectsPumping(1, &handle, false, timeoutMs) == WAIT_OBJECT_0;
}
