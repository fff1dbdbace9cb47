#include "dtmbaselibrary/foundation/WorkerQueueBase.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/OsAbstraction.h"

#include <stdexcept>

namespace Threading {
namespace {

constexpr const wchar_t* kThreadLoop = L"CWorkerQueue::ThreadLoop";

} // namespace

void CWorkerQueueBase::StartWorker()
{
    if (m_wake.GetHandle())
        m_thread = SharedThread(StartThread(kThreadLoop, m_mode, [this] { ThreadLoop(); }));
    if (!m_thread)
        throw std::runtime_error("CWorkerQueue: Thread creation failed!");

    m_accepting = true;
    m_stopping = false;
}

void CWorkerQueueBase::Stop(bool pumpMessages)
{
    SharedThread thread;
    {
        CAutoLock lock(m_lock);
        if (!m_thread)
            return;
        thread = m_thread;
        m_stopping = true;
        Resume();
    }

    thread.WaitForEnd(pumpMessages);

    // A call that was served meanwhile may have stopped the queue and started it anew.
    CAutoLock lock(m_lock);
    if (m_thread == thread) {
        m_thread = {};
        m_stopping = false;
    }
}

bool CWorkerQueueBase::IsWaitingForCaller() const
{
    CAutoLock lock(m_lock);
    return IsRunning() && m_logicalThread == COsAbstraction::GetInstance().GetCurrentLogicalThreadId();
}

void CWorkerQueueBase::Pause()
{
    CAutoLock lock(m_lock);
    m_pauseRequested = !m_stopping;
    m_wake.Set();
}

void CWorkerQueueBase::Resume()
{
    CAutoLock lock(m_lock);
    m_pauseRequested = false;
    m_paused = false;
    m_wake.Set();
}

bool CWorkerQueueBase::IsPaused() const
{
    CAutoLock lock(m_lock);
    return m_paused;
}

void CWorkerQueueBase::SetAccepting(bool accepting)
{
    CAutoLock lock(m_lock);
    m_accepting = accepting;
}

void CWorkerQueueBase::ThreadLoop()
{
    LogFailures(kThreadLoop, [this] {
        CAutoLock lock(m_lock);
        m_logicalThread = COsAbstraction::GetInstance().GetCurrentLogicalThreadId();
    });

    for (Step step = NextStep(); step != Step::End; step = NextStep()) {
        if (step == Step::Run)
            LogFailures(kThreadLoop, [this] { RunNextItem(); });
        else
            WaitForSingleObject(m_wake.GetHandle(), INFINITE);
    }
}

// A pause goes before queued work, and queued work before the request to stop.
CWorkerQueueBase::Step CWorkerQueueBase::NextStep()
{
    CAutoLock lock(m_lock);
    m_paused = m_pauseRequested;
    if (m_paused)
        return Step::Wait;
    if (HasItems())
        return Step::Run;
    return m_stopping ? Step::End : Step::Wait;
}

} // namespace Threading
