// A DLL for the tests to unload under a running thread, to throw through, and to read a version resource from.

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Thread.h"

extern "C" __declspec(dllexport) bool StartWaitingThread(HANDLE gate)
{
    return Threading::StartDetachedThread({}, Threading::ApartmentMode::SingleThreaded,
                                          [gate] { WaitForSingleObject(gate, INFINITE); });
}

extern "C" __declspec(dllexport) void ThrowFailure(ErrorCode code)
{
    throw CBaseException(L"ThrowFailure", code);
}

extern "C" __declspec(dllexport) ErrorCode CatchFailureOf(void (*thrower)(ErrorCode), ErrorCode code)
{
    return CatchFailure(L"CatchFailureOf", [&] { thrower(code); }).GetErrorCode();
}
