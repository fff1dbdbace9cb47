#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/Event.h"
#include "dtmbaselibrary/foundation/Thread.h"

namespace Threading {

// The thread of a CWorkerQueue and its control, which do not depend on the type of the items.
class CWorkerQueueBase
{
public:
    CWorkerQueueBase(const CWorkerQueueBase&) = delete;
    CWorkerQueueBase& operator=(const CWorkerQueueBase&) = delete;
    virtual ~CWorkerQueueBase() = default;

    // Refuses further items, lets the thread run those that are queued, paused or not, and waits for its end.
    // Not for the queue's own thread. Afterwards the queue can be started again.
    void Stop(bool pumpMessages);

    // Whether the caller is the queue's thread, or is serving a COM call that comes from it. Stop would never return.
    bool IsWaitingForCaller() const;

    // Asks the thread to pause before its next item and returns at once. A queue that is being stopped goes on.
    void Pause();
    void Resume();
    // True once the thread has taken the pause: no item is being run.
    bool IsPaused() const;

    void SetAccepting(bool accepting);

protected:
    explicit CWorkerQueueBase(ApartmentMode mode) : m_mode(mode) {}

    // The caller of these holds m_lock.
    bool IsRunning() const { return static_cast<bool>(m_thread); }
    bool IsAccepting() const { return IsRunning() && m_accepting && !m_stopping; }
    void StartWorker();
    virtual bool HasItems() const = 0;

    // Called on the queue's thread, without the lock.
    virtual void RunNextItem() = 0;

    CCriticalSection m_lock;

private:
    enum class Step
    {
        Wait,
        Run,
        End,
    };

    void ThreadLoop();
    Step NextStep();

    const ApartmentMode m_mode;
    CEvent m_wake{CEvent::kAutoReset};
    SharedThread m_thread;
    GUID m_logicalThread{};
    bool m_accepting = false;
    bool m_stopping = false;
    bool m_pauseRequested = false;
    bool m_paused = false;
};

} // namespace Threading
