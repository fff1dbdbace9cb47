#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"

#include <deque>
#include <set>

// Makes the DTM's state follow its connections. Any thread may report; connects come one at a time.
//
// The connection list cannot tell the state, since a closed connection stays in it until its answer is delivered. So
// the open ones are counted here, where they open and close. The state changes are decided under the lock and made in
// that order outside it, because each calls the frame, whose thread may be reporting an abort at that moment.
class COnlineStateKeeper
{
public:
    explicit COnlineStateKeeper(IDTMStatus& owner) : m_owner(owner) {}

    void OnConnecting();
    void OnConnected(const std::wstring& reference);
    void OnConnectFailed();
    void OnDisconnected(const std::wstring& reference);
    void OnAborted(const std::wstring& reference);
    // When no job runs any more.
    void OnAllClosed();

private:
    template <class Decide>
    void Report(Decide decide);

    IDTMStatus& m_owner;
    Threading::CCriticalSection m_lock;
    std::set<std::wstring> m_open;
    bool m_connecting = false;
    std::deque<DtmState> m_due;
    bool m_changing = false;
};
