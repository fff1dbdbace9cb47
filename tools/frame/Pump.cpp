/*
 * Keeps a thread's message queue served while it waits for a condition or for work on another
 * thread.
 */
#include "tools/frame/Pump.h"

#include "platform/com/Apartment.h"

#include <future>

namespace frame {

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    constexpr DWORD kPollMilliseconds = 5;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested after each round of messages and before the deadline, so one that
    // comes true late still counts.
    for (PumpPending(); !condition(); PumpPending()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Wakes for a message, or after 5 ms to see a condition that changes without one.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
    }
    return true;
}

void PumpPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void RunInOtherApartment(const std::function<void()>& work)
{
    auto done = std::async(std::launch::async, [&] {
        const com::Apartment apartment;
        work();
    });
    // Work that hangs cannot be abandoned, since it uses the caller's objects: the program's time limit ends it.
    while (!PumpUntil([&] { return done.wait_for(std::chrono::seconds::zero()) == std::future_status::ready; })) {
    }
    done.get();
}

} // namespace frame
