#include "dtmbaselibrary/foundation/WorkerQueue.h"

#include "tests/dtmbaselibrary/foundation/Callback.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Wait.h"

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>

namespace {

using namespace Threading;
using testing::ElementsAre;

struct Job
{
    ~Job() { ++deleted; }

    int number;
    std::atomic<int>& deleted;
    std::function<void()> action;
};

class WorkerQueue : public testing::Test
{
protected:
    void SetUp() override { m_queue.Start(this, &WorkerQueue::Handle); }

    void Handle(Job* job)
    {
        m_run.push_back(job->number);
        if (job->action)
            job->action();
    }

    bool Push(int number, std::function<void()> action = {})
    {
        return m_queue.Push(std::unique_ptr<Job>(new Job{number, m_deleted, std::move(action)}));
    }

    // Leaves the thread paused after job 1, with jobs 2, 3 and 4 waiting.
    void PauseWithJobsWaiting()
    {
        Push(1, [this] {
            Push(2);
            Push(3);
            Push(4);
            m_queue.Pause();
        });
        ASSERT_TRUE(test::PumpUntil([&] { return m_queue.IsPaused(); }));
    }

    std::vector<int> m_run;
    std::atomic<int> m_deleted = 0;
    CWorkerQueue<WorkerQueue, Job> m_queue{true, ApartmentMode::SingleThreaded};
};

TEST_F(WorkerQueue, PausesPurgesAndDrainsInOrder)
{
    struct IsThird : CPredicateBase<Job>
    {
        bool operator()(Job* job) override { return job->number == 3; }
    };

    PauseWithJobsWaiting();
    Push(5);
    EXPECT_EQ(m_queue.RemoveIf(CPredicateBase<Job>()), 0u);
    EXPECT_EQ(m_queue.RemoveIf(IsThird()), 1u);
    EXPECT_TRUE(m_queue.IsPaused());
    EXPECT_THAT(m_run, ElementsAre(1));

    m_queue.Stop(false);
    EXPECT_THAT(m_run, ElementsAre(1, 2, 4, 5));
    EXPECT_EQ(m_deleted, 5);
}

TEST_F(WorkerQueue, APauseEndsOnResumeOrWithTheFirstItemOfAnEmptyQueue)
{
    PauseWithJobsWaiting();
    m_queue.Resume();
    ASSERT_TRUE(test::PumpUntil([&] { return m_deleted == 4; }));

    m_queue.Pause();
    ASSERT_TRUE(test::PumpUntil([&] { return m_queue.IsPaused(); }));
    Push(5);
    EXPECT_TRUE(test::PumpUntil([&] { return m_deleted == 5; }));
}

TEST_F(WorkerQueue, RefusesItemsWhileNotAcceptingOrStoppedAndCanStartAgain)
{
    m_queue.SetAccepting(false);
    EXPECT_FALSE(Push(1));
    m_queue.Stop(true);
    m_queue.Stop(true);
    m_queue.SetAccepting(true);
    EXPECT_FALSE(Push(2));

    SetUp();
    m_queue.Start(nullptr, nullptr);
    EXPECT_TRUE(Push(3));
    m_queue.Stop(true);
    EXPECT_THAT(m_run, ElementsAre(3));
}

TEST_F(WorkerQueue, APumpingStopServesTheCallsOfTheItemsItDrains)
{
    // The call arrives inside Stop, and tries what could make that wait forever.
    const auto callback = test::MakeCallback([&] {
        EXPECT_FALSE(Push(7));
        m_queue.Pause();
        m_run.push_back(-1);
    });
    PauseWithJobsWaiting();
    Push(5, [&] { test::Call(callback); });
    Push(6);

    m_queue.Stop(true);
    EXPECT_THAT(m_run, ElementsAre(1, 2, 3, 4, 5, -1, 6));
}

TEST_F(WorkerQueue, AFailingItemIsLoggedAndTheQueueGoesOn)
{
    const LogCapture log;
    Push(1, [] { throw std::runtime_error("escaped"); });
    Push(2);
    m_queue.Stop(true);

    EXPECT_THAT(m_run, ElementsAre(1, 2));
    EXPECT_EQ(m_deleted, 2);
    EXPECT_TRUE(log.Contains(L"escaped"));
}

TEST(WorkerQueueModes, RunsInItsApartmentAndLeavesBorrowedItemsAlone)
{
    struct Owner
    {
        void Ask(APTTYPE* type)
        {
            APTTYPEQUALIFIER qualifier;
            CoGetApartmentType(type, &qualifier);
        }
    } owner;

    const std::pair<ApartmentMode, APTTYPE> cases[] = {{ApartmentMode::None, APTTYPE_CURRENT},
                                                       {ApartmentMode::SingleThreaded, APTTYPE_STA},
                                                       {ApartmentMode::MultiThreaded, APTTYPE_MTA}};
    for (const auto& [mode, expected] : cases) {
        CWorkerQueue<Owner, APTTYPE> queue(false, mode);
        APTTYPE type = APTTYPE_NA;
        queue.Start(&owner, &Owner::Ask);
        EXPECT_TRUE(queue.Push(&type));
        queue.Stop(true);
        EXPECT_EQ(type, expected);
    }
}

} // namespace
