#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/Event.h"
#include "dtmbaselibrary/foundation/ProgressTicker.h"
#include "dtmbaselibrary/foundation/Thread.h"

// The lock guards the state and the thread. The rest is written only between runs, and read only during one.
class CProgressTickerImpl final : public CProgressTicker
{
public:
    ~CProgressTickerImpl() override;

    bool Initialize(IProgressSink* sink, IProgressCompletion* completion, bool show) override;
    void Stop() override;
    bool RunProgress(std::chrono::milliseconds interval, short percentStep, const std::wstring& text) override;
    bool RunProgress(std::chrono::milliseconds interval, std::chrono::milliseconds duration,
                     const std::wstring& text) override;
    State WaitForEnd(bool pumpMessages) override;
    State GetState() const override;

private:
    struct Run
    {
        DWORD intervalMs = 0;
        DWORD durationMs = INFINITE;
        short percentStep = 0;
        std::wstring text;
    };

    void RequireOpen() const;
    bool BeginRun(State kind, Run run);
    void SetState(State state);

    void ThreadLoop();
    void RunStepping();
    void RunTimed();
    bool IsEndedWithin(DWORD timeoutMs) const;
    void Signal(int percentage, bool show) const;

    IProgressSink* m_sink = nullptr;
    IProgressCompletion* m_completion = nullptr;
    bool m_show = true;
    Run m_run;

    Threading::CEvent m_start{Threading::CEvent::kAutoReset};
    Threading::CEvent m_stop{Threading::CEvent::kAutoReset};
    Threading::CEvent m_terminate{Threading::CEvent::kManualReset};
    Threading::CEvent m_noRun{Threading::CEvent::kManualReset, true};

    Threading::CCriticalSection m_lock;
    State m_state = State::Closed;
    Threading::SharedThread m_thread;
};
