/*
 * Guards a connection's subscription state and lets one thread wait for a burst frame that another
 * reports.
 */
#include "dtmcore/jobs/BurstConnection.h"

#include "dtmbaselibrary/foundation/PumpingWait.h"

void CBurstConnection::SetSubscribed(bool subscribed)
{
    const CAutoLock lock(m_lock);
    m_subscribed = subscribed;
}

bool CBurstConnection::IsSubscribed() const
{
    const CAutoLock lock(m_lock);
    return m_subscribed;
}

void CBurstConnection::SetSubscriberInvokeId(const std::wstring& invokeId)
{
    const CAutoLock lock(m_lock);
    m_subscriberInvokeId = invokeId;
}

std::wstring CBurstConnection::GetSubscriberInvokeId() const
{
    const CAutoLock lock(m_lock);
    return m_subscriberInvokeId;
}

void CBurstConnection::SetWaiting(bool waiting)
{
    const CAutoLock lock(m_lock);
    m_waiting = waiting;
    // Done under the same lock as SignalBurstFrame, so a signal left over from before cannot end
    // the new wait.
    m_frameHeard.Reset();
}

void CBurstConnection::SignalBurstFrame()
{
    const CAutoLock lock(m_lock);
    if (m_waiting)
        m_frameHeard.Set();
}

bool CBurstConnection::WaitForBurstFrame(DWORD milliseconds)
{
    // Takes no lock, since SignalBurstFrame needs it to set the event and would otherwise block
    // until the wait ran out.
    return WaitForSingleObjectPumping(m_frameHeard.GetHandle(), milliseconds);
}
