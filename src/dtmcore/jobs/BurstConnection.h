#pragma once

#include "dtmbaselibrary/communication/Connection.h"
#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/Event.h"

// A HART connection with its subscription, which the request thread changes and the driver's reader thread reads.
class CBurstConnection final : public CConnection
{
public:
    void SetSubscribed(bool subscribed);
    bool IsSubscribed() const;
    void SetSubscriberInvokeId(const std::wstring& invokeId);
    std::wstring GetSubscriberInvokeId() const;

    // Only a frame that is signalled after SetWaiting(true) ends the wait.
    void SetWaiting(bool waiting);
    void SignalBurstFrame();
    bool WaitForBurstFrame(DWORD milliseconds);

private:
    Threading::CCriticalSection m_lock;
    bool m_subscribed = false;
    std::wstring m_subscriberInvokeId = L"-1";
    bool m_waiting = false;
    Threading::CEvent m_frameHeard{Threading::CEvent::kAutoReset};
};
