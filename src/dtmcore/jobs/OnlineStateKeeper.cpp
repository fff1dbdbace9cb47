#include "dtmcore/jobs/OnlineStateKeeper.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"

#include <utility>

using enum DtmState;

// Whoever finds nobody else changing the state makes all changes that are due, also those reported meanwhile.
template <class Decide>
void COnlineStateKeeper::Report(Decide decide)
{
    {
        const CAutoLock lock(m_lock);
        decide();
        if (std::exchange(m_changing, true))
            return;
    }

    const auto tag = [this] { return m_owner.GetTag(); };
    for (;;) {
        CAutoLock lock(m_lock);
        m_changing = !m_due.empty();
        if (!m_changing)
            return;
        const DtmState state = m_due.front();
        m_due.pop_front();
        lock.Unlock();

        LogFailures(L"COnlineStateKeeper::Report", tag, [&] { m_owner.SetState(state, false, {}); });
    }
}

void COnlineStateKeeper::OnConnecting()
{
    Report([&] {
        m_connecting = true;
        if (m_open.empty())
            m_due.push_back(GoingOnline);
    });
}

void COnlineStateKeeper::OnConnected(const std::wstring& reference)
{
    Report([&] {
        m_connecting = false;
        if (m_open.empty())
            m_due.push_back(Online);
        m_open.insert(reference);
    });
}

void COnlineStateKeeper::OnConnectFailed()
{
    Report([&] {
        m_connecting = false;
        if (m_open.empty())
            m_due.push_back(CommunicationSet);
    });
}

void COnlineStateKeeper::OnDisconnected(const std::wstring& reference)
{
    Report([&] {
        if (m_open.erase(reference) && m_open.empty())
            m_due.insert(m_due.end(), {GoingOffline, CommunicationSet});
    });
}

void COnlineStateKeeper::OnAborted(const std::wstring& reference)
{
    Report([&] {
        // A connect that is under way decides the state when it ends.
        if (m_open.erase(reference) && m_open.empty() && !m_connecting)
            m_due.push_back(CommunicationSet);
    });
}

void COnlineStateKeeper::OnAllClosed()
{
    const DtmState state = m_owner.GetState();
    Report([&] {
        m_open.clear();
        m_due.clear();
        if (state == GoingOffline || state == Online || state == GoingOnline)
            m_due.push_back(CommunicationSet);
    });
}
