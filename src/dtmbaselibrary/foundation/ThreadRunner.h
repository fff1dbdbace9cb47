#pragma once

#include "dtmbaselibrary/foundation/Thread.h"

namespace Threading {

// Runs a member function on a new thread, outside any apartment. The object must outlive the thread;
// where nobody waits for the thread, use StartDetachedThread with an owning reference.
template <class Object>
class CThreadRunner final
{
public:
    // The function's result is the thread's exit code. The caller checks and closes the record.
    template <class Result>
    [[nodiscard]] static ThreadInfo Start(Object* object, Result (Object::*function)())
    {
        return StartThread(L"CThreadRunner::ThreadProc", ApartmentMode::None,
                           [object, function] { return (object->*function)(); });
    }
};

} // namespace Threading
