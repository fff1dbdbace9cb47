#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/Event.h"
#include "dtmbaselibrary/foundation/ILockable.h"

#include <vector>

namespace Threading {

// A lock owned by a chain of COM calls rather than by a thread: a call that comes back within the holder's
// chain enters again, on whatever thread it arrives. A waiting thread goes on serving incoming COM calls.
// A call of another chain that is served on a holder's own thread enters too: that holder cannot go on before it.
class CLogicalThreadLock final : public ILockable
{
public:
    void Lock() override;
    void Unlock() override;

private:
    struct Caller
    {
        GUID logicalThread;
        DWORD thread;
    };

    bool MayEnter(const Caller& caller) const;
    void Enter(const Caller& caller);

    CCriticalSection m_section;
    CEvent m_handOver{CEvent::kAutoReset};
    std::vector<Caller> m_holders; // one for each Lock that has not had its Unlock
    unsigned m_pending = 0;
};

} // namespace Threading
