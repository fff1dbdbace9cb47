#include "dtmbaselibrary/foundation/LogicalThreadLock.h"

#include "dtmbaselibrary/foundation/OsAbstraction.h"

#include <objbase.h>

#include <algorithm>
#include <stdexcept>

namespace Threading {

void CLogicalThreadLock::Lock()
{
    const Caller caller{COsAbstraction::GetInstance().GetCurrentLogicalThreadId(), GetCurrentThreadId()};
    {
        CAutoLock lock(m_section);
        ++m_pending;
        if (MayEnter(caller)) {
            Enter(caller);
            return;
        }
    }

    HANDLE handOver = m_handOver.GetHandle();
    DWORD index = 0;
    const HRESULT waited = CoWaitForMultipleHandles(0, INFINITE, 1, &handOver, &index);

    CAutoLock lock(m_section);
    if (FAILED(waited)) {
        // A hand-over that is under way stays for the other waiters, if there are any.
        if (--m_pending == 0)
            m_handOver.Reset();
        throw std::runtime_error("::WaitForEvent failed!");
    }
    Enter(caller);
}

void CLogicalThreadLock::Unlock()
{
    CAutoLock lock(m_section);
    const auto holder = std::ranges::find(m_holders.rbegin(), m_holders.rend(), GetCurrentThreadId(), &Caller::thread);
    if (holder == m_holders.rend())
        return;
    m_holders.erase(std::next(holder).base());
    if (m_holders.empty() && m_pending != 0)
        m_handOver.Set();
}

bool CLogicalThreadLock::MayEnter(const Caller& caller) const
{
    // A free lock that others wait for has been handed to one of them, so a newcomer waits too.
    if (m_holders.empty())
        return m_pending == 1;
    return std::ranges::any_of(m_holders, [&](const Caller& holder) {
        return holder.logicalThread == caller.logicalThread || holder.thread == caller.thread;
    });
}

void CLogicalThreadLock::Enter(const Caller& caller)
{
    --m_pending;
    m_holders.push_back(caller);
}

} // namespace Threading
