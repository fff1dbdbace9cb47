/*
 * Signals progress from a worker thread that sleeps between runs. Initialize starts the thread;
 * RunProgress passes a Run to BeginRun, which wakes ThreadLoop through m_start. m_stop ends a run,
 * m_terminate the run and the thread. BeginRun replaces m_run only in the Idle state and under
 * m_lock, which is why the worker can read it without the lock during a run.
 */
#include "dtmbaselibrary/foundation/ProgressTickerImpl.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/PumpingWait.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

namespace {

constexpr int kComplete = 100;
constexpr const wchar_t* kRunProgress = L"CProgressTickerImpl::RunProgress";
constexpr const wchar_t* kThreadLoop = L"CProgressTickerImpl::ThreadLoop";

// Negative times become 0, and times too long for a DWORD become INFINITE.
DWORD ToTimeout(std::chrono::milliseconds time)
{
    return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(time.count(), 0, INFINITE));
}

} // namespace

CProgressTickerImpl::~CProgressTickerImpl()
{
    Stop();
}

bool CProgressTickerImpl::Initialize(IProgressSink* sink, IProgressCompletion* completion, bool show)
{
    CAutoLock lock(m_lock);
    m_sink = sink;
    m_completion = completion;
    m_show = show;
    if (m_state != State::Closed)
        return true;

    // Resetting also tells whether the events could be created.
    if (!m_start.Reset() || !m_stop.Reset() || !m_terminate.Reset() || !m_noRun.Set())
        return false;

    m_thread = Threading::SharedThread(
        Threading::StartThread(kThreadLoop, Threading::ApartmentMode::SingleThreaded, [this] { ThreadLoop(); }));
    if (!m_thread)
        return false;

    SetState(State::Idle);
    return true;
}

void CProgressTickerImpl::Stop()
{
    Threading::SharedThread thread;
    {
        CAutoLock lock(m_lock);
        if (!m_thread)
            return;
        thread = m_thread;
        m_terminate.Set();
    }

    // Waited for without the lock: the worker takes m_lock in SetState on its way out and could
    // not end otherwise.
    thread.WaitForEnd(true);

    CAutoLock lock(m_lock);
    // Another Stop may have finished first and a new Initialize started another thread, which must
    // not be forgotten here.
    if (m_thread == thread) {
        m_thread = {};
        SetState(State::Closed);
    }
}

bool CProgressTickerImpl::RunProgress(std::chrono::milliseconds interval, short percentStep, const std::wstring& text)
{
    RequireOpen();
    if (percentStep > kComplete)
        throw CBaseException(kRunProgress, ErrorCode::InvalidArgument,
                             L"dwPercentStep=" + std::to_wstring(percentStep));
    return BeginRun(State::SteppingRun, {.intervalMs = ToTimeout(interval), .percentStep = percentStep, .text = text});
}

bool CProgressTickerImpl::RunProgress(std::chrono::milliseconds interval, std::chrono::milliseconds duration,
                                      const std::wstring& text)
{
    RequireOpen();
    // Also refuses durations that ToTimeout has cut down to INFINITE, from about 49.7 days on.
    if (ToTimeout(duration) == INFINITE)
        return false;
    return BeginRun(State::TimedRun,
                    {.intervalMs = ToTimeout(interval), .durationMs = ToTimeout(duration), .text = text});
}

CProgressTicker::State CProgressTickerImpl::WaitForEnd(bool pumpMessages)
{
    m_stop.Set();
    if (pumpMessages)
        WaitForSingleObjectPumping(m_noRun.GetHandle(), INFINITE);
    else
        WaitForSingleObject(m_noRun.GetHandle(), INFINITE);
    return GetState();
}

CProgressTicker::State CProgressTickerImpl::GetState() const
{
    CAutoLock lock(m_lock);
    return m_state;
}

void CProgressTickerImpl::RequireOpen() const
{
    if (GetState() == State::Closed)
        throw CBaseException(kRunProgress, ErrorCode::NotInitialized);
}

bool CProgressTickerImpl::BeginRun(State kind, Run run)
{
    CAutoLock lock(m_lock);
    if (m_state != State::Idle)
        return false;

    m_run = std::move(run);
    // A stop that was asked for between runs is not meant for this one.
    m_stop.Reset();
    // The lock is still held, so a worker that wakes at once waits in GetState until the kind of
    // run is recorded below.
    if (!m_start.Set())
        return false;

    SetState(kind);
    return true;
}

// Keeps m_noRun in step with the state for WaitForEnd. Some callers hold m_lock already, so it has
// to let its owner in again.
void CProgressTickerImpl::SetState(State state)
{
    CAutoLock lock(m_lock);
    m_state = state;
    if (state == State::Idle || state == State::Closed)
        m_noRun.Set();
    else
        m_noRun.Reset();
}

void CProgressTickerImpl::ThreadLoop()
{
    // When both events are set the lower index is reported, so termination wins over a new run.
    const HANDLE events[] = {m_terminate.GetHandle(), m_start.GetHandle()};
    while (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        const bool stepping = GetState() == State::SteppingRun;
        LogFailures(kThreadLoop, [&] {
            Signal(0, m_show);
            if (stepping)
                RunStepping();
            else
                RunTimed();
        });
        LogFailures(kThreadLoop, [&] { Signal(kComplete, false); });
        // Comes after the last signal, so that WaitForEnd does not return before it.
        SetState(State::Idle);
    }
    SetState(State::Idle);
}

void CProgressTickerImpl::RunStepping()
{
    int percentage = 0;
    while (!IsEndedWithin(m_run.intervalMs)) {
        // A step of 30 gives 30, 60, 90, 100 and then 30 again, because 100 % 100 starts over at
        // 0.
        percentage = std::clamp(percentage % kComplete + m_run.percentStep, 0, kComplete);
        Signal(percentage, m_show);
    }
}

void CProgressTickerImpl::RunTimed()
{
    const DWORD start = GetTickCount();
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 0x20.
    // The cap keeps the remaining time below from going under zero.
    const auto elapsed = [&] { return std::min(GetTickCount() - start, m_run.durationMs); };

    // The last wait is cut to the time left: interval 400 and duration 1000 give waits of about
    // 400, 400 and 200.
    while (!IsEndedWithin(std::min(m_run.intervalMs, m_run.durationMs - elapsed()))) {
        const DWORD passed = elapsed();
        // A duration of 0 ends here, before the division below. ThreadLoop signals the final 100.
        if (passed == m_run.durationMs) {
            if (m_completion)
                m_completion->OnProgressCompleted();
            return;
        }
        Signal(std::lround(static_cast<double>(passed) / m_run.durationMs * kComplete), m_show);
    }
}

bool CProgressTickerImpl::IsEndedWithin(DWORD timeoutMs) const
{
    const HANDLE events[] = {m_terminate.GetHandle(), m_stop.GetHandle()};
    // A failed wait counts as an end too, so the loops that call this cannot spin.
    return WaitForMultipleObjects(std::size(events), events, FALSE, timeoutMs) != WAIT_TIMEOUT;
}

void CProgressTickerImpl::Signal(int percentage, bool show) const
{
    if (m_sink)
        m_sink->SignalProgress(m_run.text, static_cast<short>(percentage), show);
}

std::unique_ptr<CProgressTicker> CreateProgressTicker()
{
    return std::unique_ptr<CProgressTicker>(new (std::nothrow) CProgressTickerImpl);
}
