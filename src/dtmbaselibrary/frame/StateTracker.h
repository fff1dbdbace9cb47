#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/frame/IStateObserver.h"

#include <cstdint>
#include <map>
#include <optional>

using TriggerId = std::uint32_t;

// One observer's interest in a change into a state, from one state or from any.
struct CTrigger
{
    bool FiresOn(DtmState oldState, DtmState newState) const;

    std::optional<DtmState> from;
    DtmState to;
    IStateObserver* observer;
};

// Tells observers of the DTM's state changes, in the order of their registration. Any thread may call it.
// An observer is not owned, and must outlive its trigger and every change that is under way.
class CStateTracker
{
public:
    TriggerId AddTransitionTrigger(DtmState from, DtmState to, IStateObserver* observer);
    TriggerId AddTrigger(DtmState to, IStateObserver* observer);
    // An unknown id is no error.
    void RemoveTrigger(TriggerId id);
    void RemoveAllTriggers();

    // What an observer throws is logged, and the others are still told.
    void OnStateChanged(DtmState oldState, DtmState newState, const std::wstring& context);

private:
    using Triggers = std::map<TriggerId, CTrigger>;

    TriggerId Add(const CTrigger& trigger);
    Triggers CopyTriggers() const;
    bool IsRegistered(TriggerId id) const;

    Threading::CCriticalSection m_lock;
    Triggers m_triggers;
};
