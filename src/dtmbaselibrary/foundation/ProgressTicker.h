#pragma once

#include <chrono>
#include <memory>
#include <string>

// Receives the progress of a long operation. The DTM's notification interface derives from it.
class IProgressSink
{
public:
    virtual ~IProgressSink() = default;

    virtual void SignalProgress(const std::wstring& title, short percentage, bool show) = 0;
};

// Told when a timed run has lasted its whole duration.
class IProgressCompletion
{
public:
    virtual ~IProgressCompletion() = default;

    virtual void OnProgressCompleted() = 0;
};

// Shows that the DTM is busy when there is no real progress to report. It calls the sink from a thread of its
// own, in a single-threaded apartment: 0 when a run begins, and 100, no longer shown, when it ends.
class CProgressTicker
{
public:
    enum class State
    {
        TimedRun = 0,
        SteppingRun = 1,
        Closed = 2,
        Idle = 3,
    };

    virtual ~CProgressTicker() = default;

    // Starts the thread. The sink and the completion, which may be null, must stay until Stop.
    virtual bool Initialize(IProgressSink* sink, IProgressCompletion* completion, bool show) = 0;
    // Ends the run and the thread, pumping messages meanwhile.
    virtual void Stop() = 0;

    // Counts up to 100 in steps, over and over, until it is ended. False while another run is going on.
    virtual bool RunProgress(std::chrono::milliseconds interval, short percentStep, const std::wstring& text) = 0;
    // Reports how much of the duration has passed. False while another run is going on.
    virtual bool RunProgress(std::chrono::milliseconds interval, std::chrono::milliseconds duration,
                             const std::wstring& text) = 0;

    // Ends the run and waits for its last signal.
    virtual State WaitForEnd(bool pumpMessages) = 0;
    virtual State GetState() const = 0;
};

// Null when memory is short.
std::unique_ptr<CProgressTicker> CreateProgressTicker();
