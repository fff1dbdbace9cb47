#pragma once

#include <memory>

class IHARTFunctions;
struct IScanEvents;

// Scans the loop on a thread of its own, which nobody waits for and which keeps the functions alive. The receiver
// hears of the progress, if it offers IProgressNotification, and then of the result, once. Both reach it in the
// caller's apartment. Throws when the scan cannot be started; the receiver then hears nothing.
void StartScanWorker(std::shared_ptr<IHARTFunctions> functions, IScanEvents& receiver);
