#pragma once

#include <chrono>
#include <functional>

namespace frame {

// Only a wait that fails lasts this long, so it can be generous enough for an emulator on a busy machine.
inline constexpr std::chrono::seconds kPatience{60};

// Serves this thread's messages and COM calls until the condition holds. False when it never does.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound = kPatience);

// Serves the messages that are waiting now.
void PumpPending();

// Runs the work on a new thread in an apartment of its own, serving this thread's COM calls until it has ended.
// What the work throws is thrown here.
void RunInOtherApartment(const std::function<void()>& work);

} // namespace frame
