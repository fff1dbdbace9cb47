#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/Event.h"
#include "dtmbaselibrary/foundation/ILockable.h"

namespace Threading {

// A lock owned by a chain of COM calls rather than by a thread: a call that comes back within the holder's
// chain enters again, on whatever thread it arrives. A waiting thread goes on serving incoming COM calls.
class CLogicalThreadLock final : public ILockable
{
public:
    void Lock() override;
    void Unlock() override;

private:
    bool MayEnter(const GUID& caller) const;
    void Enter(const GUID& caller);

    CCriticalSection m_section;
    CEvent m_handOver{CEvent::kAutoReset};
    GUID m_owner{};
    unsigned m_pending = 0;
    unsigned m_depth = 0;
};

} // namespace Threading
