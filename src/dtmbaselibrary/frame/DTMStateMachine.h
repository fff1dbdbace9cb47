#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/frame/CallCondition.h"
#include "dtmbaselibrary/frame/DtmState.h"
#include "dtmbaselibrary/frame/StateTracker.h"

#include <deque>
#include <optional>
#include <string>

// The DTM's state, the transitions that it allows and the calls that it admits. Any thread may call it.
class CDTMStateMachine
{
public:
    DtmState GetState() const;
    bool IsConditionAllowed(CallCondition condition) const;
    bool IsTransitionAllowed(DtmState newState) const;
    bool IsCommunicationSet() const;

    // Throws CBaseException (invalid state transition) unless the transition is allowed or forced; no state
    // has a transition to itself. The observers run on the calling thread once the state is stored, unless they are
    // still hearing of an earlier change: the thread that tells them of that one then tells them of this one too.
    void SetState(DtmState newState, bool force, const std::wstring& context);
    // As SetState, but a DTM that is in that state already is no error. True when the state changed.
    bool EnterState(DtmState newState, bool force, const std::wstring& context);

    CStateTracker& GetStateTracker() { return m_tracker; }

    static bool IsCommunicationState(DtmState state);
    static std::wstring GetStateName(DtmState state);
    static std::wstring GetConditionName(CallCondition condition);

private:
    struct Transition
    {
        DtmState from;
        DtmState to;
        std::wstring context;
    };

    bool Change(DtmState newState, bool force, bool mayStay, const std::wstring& context);
    std::optional<Transition> TakeUnreported();

    Threading::CCriticalSection m_lock;
    DtmState m_state = DtmState::Up;
    std::deque<Transition> m_unreported;
    bool m_reporting = false;
    CStateTracker m_tracker;
};
