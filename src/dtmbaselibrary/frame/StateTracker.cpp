#include "dtmbaselibrary/frame/StateTracker.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/IdGenerator.h"

bool CTrigger::FiresOn(DtmState oldState, DtmState newState) const
{
    return observer && to == newState && (!from || *from == oldState);
}

TriggerId CStateTracker::AddTransitionTrigger(DtmState from, DtmState to, IStateObserver* observer)
{
    return Add({from, to, observer});
}

TriggerId CStateTracker::AddTrigger(DtmState to, IStateObserver* observer)
{
    return Add({std::nullopt, to, observer});
}

void CStateTracker::RemoveTrigger(TriggerId id)
{
    CAutoLock lock(m_lock);
    m_triggers.erase(id);
}

void CStateTracker::RemoveAllTriggers()
{
    CAutoLock lock(m_lock);
    m_triggers.clear();
}

void CStateTracker::OnStateChanged(DtmState oldState, DtmState newState, const std::wstring& context)
{
    // Observers call the frame, which may come back and add or remove triggers during the walk.
    for (const auto& entry : CopyTriggers()) {
        const CTrigger& trigger = entry.second;
        if (trigger.FiresOn(oldState, newState) && IsRegistered(entry.first))
            LogFailures({}, [&] { trigger.observer->OnStateChanged(oldState, newState, context); });
    }
}

TriggerId CStateTracker::Add(const CTrigger& trigger)
{
    const TriggerId id = CIdGenerator::GetId();
    CAutoLock lock(m_lock);
    m_triggers.insert_or_assign(id, trigger);
    return id;
}

CStateTracker::Triggers CStateTracker::CopyTriggers() const
{
    CAutoLock lock(m_lock);
    return m_triggers;
}

bool CStateTracker::IsRegistered(TriggerId id) const
{
    CAutoLock lock(m_lock);
    return m_triggers.contains(id);
}
