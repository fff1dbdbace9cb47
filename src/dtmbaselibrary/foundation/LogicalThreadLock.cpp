#include "dtmbaselibrary/foundation/LogicalThreadLock.h"

#include "dtmbaselibrary/foundation/OsAbstraction.h"

#include <objbase.h>

#include <stdexcept>

namespace Threading {

void CLogicalThreadLock::Lock()
{
    const GUID caller = COsAbstraction::GetInstance().GetCurrentLogicalThreadId();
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
    if (--m_depth == 0 && m_pending != 0) {
        m_owner = {};
        m_handOver.Set();
    }
}

// A free lock that others wait for has been handed to one of them, so a newcomer waits too.
bool CLogicalThreadLock::MayEnter(const GUID& caller) const
{
    return m_depth == 0 ? m_pending == 1 : m_owner == caller;
}

void CLogicalThreadLock::Enter(const GUID& caller)
{
    m_owner = caller;
    --m_pending;
    ++m_depth;
}

} // namespace Threading
