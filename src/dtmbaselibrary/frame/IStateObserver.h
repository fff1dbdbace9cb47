#pragma once

#include "dtmbaselibrary/frame/DtmState.h"

#include <string>

// Hears of state changes through CStateTracker, on the thread that made the change and with no lock held.
class IStateObserver
{
public:
    virtual ~IStateObserver() = default;

    virtual void OnStateChanged(DtmState oldState, DtmState newState, const std::wstring& context) = 0;
};
