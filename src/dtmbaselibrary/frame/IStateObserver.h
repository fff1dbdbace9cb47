#pragma once

#include "dtmbaselibrary/frame/DtmState.h"

#include <string>

// Hears of state changes through CStateTracker, in their order, on any thread and with no lock held.
class IStateObserver
{
public:
    virtual ~IStateObserver() = default;

    virtual void OnStateChanged(DtmState oldState, DtmState newState, const std::wstring& context) = 0;
};
