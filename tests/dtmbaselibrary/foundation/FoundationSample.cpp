// A DLL for the tests to unload under a running thread, and to read a version resource from.

#include "dtmbaselibrary/foundation/Thread.h"

extern "C" __declspec(dllexport) bool StartWaitingThread(HANDLE gate)
{
    return Threading::StartDetachedThread({}, Threading::ApartmentMode::SingleThreaded,
                                          [gate] { WaitForSingleObject(gate, INFINITE); });
}
