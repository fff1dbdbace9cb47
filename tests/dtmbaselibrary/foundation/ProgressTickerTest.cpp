/*
 * Checks the order and values of the signals that a ticker sends during a run, whether it cycles,
 * lasts a set time or is stopped early. The fixture is both sink and completion handler and turns
 * the calls into one list of numbers. The list is guarded by a lock while a run may be adding to
 * it, and is read directly once the run has ended.
 */
#include "dtmbaselibrary/foundation/ProgressTicker.h"

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "tests/support/Failure.h"
#include "tests/support/Wait.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using State = CProgressTicker::State;
using testing::ElementsAre;

// Recorded beside the percentages.
constexpr int kReleased = 1100;
// Above all percentages and below kReleased, so a sorted list proves the order of percentages,
// completion and release.
constexpr int kCompleted = 1000;

class ProgressTicker : public testing::Test, public IProgressSink, public IProgressCompletion
{
protected:
    void SetUp() override { ASSERT_TRUE(m_ticker->Initialize(this, this, true)); }

    void SignalProgress(const std::wstring& title, short percentage, bool show) override
    {
        EXPECT_EQ(title, L"Busy");
        // A release is expected at 100 percent, which gives 1100; one at 60 would give 1060 and
        // fail the comparison.
        Record(show ? percentage : kReleased - 100 + percentage);
    }

    void OnProgressCompleted() override { Record(kCompleted); }

    void Record(int signal)
    {
        CAutoLock lock(m_lock);
        m_signals.push_back(signal);
    }

    bool WaitForSignals(std::size_t count)
    {
        return test::PumpUntil([&] {
            CAutoLock lock(m_lock);
            return m_signals.size() >= count;
        });
    }

    Threading::CCriticalSection m_lock;
    std::vector<int> m_signals;
    // Declared last and so destroyed first, while the lock and the list still exist.
    std::unique_ptr<CProgressTicker> m_ticker = CreateProgressTicker();
};

TEST_F(ProgressTicker, CyclesThroughItsStepsUntilItIsEnded)
{
    // Asked for while idle, an end must not cut the next run short.
    EXPECT_EQ(m_ticker->WaitForEnd(false), State::Idle);

    ASSERT_TRUE(m_ticker->RunProgress(1ms, 30, L"Busy"));
    // Neither kind of run may start during another.
    EXPECT_FALSE(m_ticker->RunProgress(1ms, 10, L"Other"));
    EXPECT_FALSE(m_ticker->RunProgress(1ms, 1s, L"Other"));
    ASSERT_TRUE(WaitForSignals(7));
    EXPECT_EQ(m_ticker->WaitForEnd(true), State::Idle);

    EXPECT_EQ(m_signals.back(), kReleased);
    // How many signals follow the seventh depends on timing.
    m_signals.resize(7);
    // 90 + 30 is capped at 100, and the next cycle starts at 30, not at 0.
    EXPECT_THAT(m_signals, ElementsAre(0, 30, 60, 90, 100, 30, 60));
}

TEST_F(ProgressTicker, ARunThatIsEndedAtOnceStillShowsAndReleases)
{
    // With an hour between steps, the end has to interrupt the wait.
    ASSERT_TRUE(m_ticker->RunProgress(1h, 10, L"Busy"));
    m_ticker->WaitForEnd(true);
    EXPECT_THAT(m_signals, ElementsAre(0, kReleased));
}

TEST_F(ProgressTicker, ATimedRunRisesAndCompletesBeforeItReleases)
{
    ASSERT_TRUE(m_ticker->RunProgress(20ms, 200ms, L"Busy"));
    ASSERT_TRUE(test::PumpUntil([&] { return m_ticker->GetState() == State::Idle; }));

    ASSERT_GE(m_signals.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(m_signals));
    EXPECT_LE(m_signals.end()[-3], 100);
    EXPECT_EQ(m_signals.end()[-2], kCompleted);
    EXPECT_EQ(m_signals.back(), kReleased);
}

TEST_F(ProgressTicker, StopEndsARunWithoutCompletingItAndClosesTheTicker)
{
    ASSERT_TRUE(m_ticker->RunProgress(1h, 2h, L"Busy"));
    ASSERT_TRUE(WaitForSignals(1));
    m_ticker->Stop();
    EXPECT_THAT(m_signals, ElementsAre(0, kReleased));
    EXPECT_EQ(test::ErrorOf([&] { m_ticker->RunProgress(1ms, 10, L"Busy"); }), ErrorCode::NotInitialized);

    // Initializing again reopens a stopped ticker. The two signals of the first run still count,
    // so five takes three new ones.
    SetUp();
    EXPECT_TRUE(m_ticker->RunProgress(1ms, 100, L"Busy"));
    EXPECT_TRUE(WaitForSignals(5));
}

TEST_F(ProgressTicker, RefusesAStepAboveHundredAndAnEndlessDuration)
{
    const CBaseException failure = test::FailureOf([&] { m_ticker->RunProgress(1ms, 101, L"Busy"); });
    EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidArgument);
    EXPECT_EQ(failure.GetMessageText(), L"dwPercentStep=101");
    // This is the value of INFINITE in Win32; it is refused by the result, not by an exception.
    EXPECT_FALSE(m_ticker->RunProgress(1ms, 0xFFFFFFFFms, L"Busy"));
}

} // namespace
