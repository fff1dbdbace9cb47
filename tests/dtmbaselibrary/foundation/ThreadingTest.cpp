#include "dtmbaselibrary/foundation/LogicalThreadLock.h"
#include "dtmbaselibrary/foundation/PumpingWait.h"
#include "dtmbaselibrary/foundation/ThreadRunner.h"
#include "platform/window/Window.h"
#include "tests/dtmbaselibrary/foundation/Callback.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Wait.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace Threading;

constexpr DWORD kPatienceMs = std::chrono::milliseconds(test::kPatience).count();

DWORD Join(ThreadInfo thread)
{
    DWORD exitCode = STILL_ACTIVE;
    EXPECT_TRUE(test::PumpUntil([&] { return WaitForSingleObject(thread.handle, 0) == WAIT_OBJECT_0; }));
    GetExitCodeThread(thread.handle, &exitCode);
    thread.Close();
    return exitCode;
}

class PumpingWait : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_window.Create({.className = L"STATIC", .style = 0})); }

    void Post(UINT message) { PostMessageW(m_window.Handle(), message, 0, 0); }
    bool Wait() { return WaitForSingleObjectPumping(m_done.GetHandle(), kPatienceMs); }

    static std::optional<WPARAM> TakeQuit()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return message.wParam;
        }
        return std::nullopt;
    }

    static constexpr UINT kFinish = WM_APP;
    static constexpr UINT kEndless = WM_APP + 1;

    CEvent m_done{CEvent::kManualReset};
    std::vector<UINT> m_seen;
    win::ContainedWindow m_window{[this](const win::Message& message) -> win::Result {
        m_seen.push_back(message.id);
        if (message.id == kFinish)
            m_done.Set();
        if (message.id == kEndless)
            Post(kEndless);
        return win::kUnhandled;
    }};
};

TEST_F(PumpingWait, DropsUserInputAndServesAMessageThatWasAlreadyPeekedAt)
{
    Post(WM_KEYDOWN);
    Post(WM_LBUTTONDOWN);
    Post(kFinish);
    MSG peeked;
    PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE);

    EXPECT_TRUE(Wait());
    EXPECT_THAT(m_seen, testing::Each(testing::Not(testing::AnyOf(WM_KEYDOWN, WM_LBUTTONDOWN))));
}

TEST_F(PumpingWait, TimesOutUnderAnEndlessStreamOfMessages)
{
    Post(kEndless);
    const HANDLE handle = m_done.GetHandle();
    EXPECT_EQ(WaitForObjectsPumping(1, &handle, false, 100), DWORD{WAIT_TIMEOUT});
}

TEST_F(PumpingWait, TellsWhichHandleWasSignalledOrWaitsForAll)
{
    const CEvent signalled(CEvent::kManualReset, true);
    const HANDLE handles[] = {m_done.GetHandle(), signalled.GetHandle()};
    EXPECT_EQ(WaitForObjectsPumping(2, handles, false, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForObjectsPumping(2, handles, true, 20), DWORD{WAIT_TIMEOUT});

    Post(kFinish);
    EXPECT_EQ(WaitForObjectsPumping(2, handles, true, kPatienceMs), WAIT_OBJECT_0);
}

TEST_F(PumpingWait, QuitReachesTheThreadsOwnLoopAfterwards)
{
    PostQuitMessage(3);
    PumpMessages();
    EXPECT_EQ(TakeQuit(), 3u);

    // A timer fires only on an otherwise empty queue: a wait that spun on WM_QUIT would starve it.
    win::ContainedWindow timed([this](const win::Message& message) -> win::Result {
        if (message.id == WM_TIMER)
            m_done.Set();
        return win::kUnhandled;
    });
    ASSERT_TRUE(timed.Create({.className = L"STATIC", .style = 0}));
    PostQuitMessage(4);
    SetTimer(timed.Handle(), 1, 20, nullptr);
    EXPECT_TRUE(Wait());
    timed.Destroy();
    EXPECT_EQ(TakeQuit(), 4u);
}

TEST(LogicalThreadLock, IsFreeOnlyAfterTheHoldersLastUnlock)
{
    CLogicalThreadLock lock;
    CEvent entered(CEvent::kManualReset);
    lock.Lock();
    lock.Lock();
    const ThreadInfo waiter = StartThread({}, ApartmentMode::SingleThreaded, [&] {
        const CScopedLock held(&lock);
        entered.Set();
    });

    lock.Unlock();
    EXPECT_FALSE(WaitForSingleObjectPumping(entered.GetHandle(), 200));
    lock.Unlock();
    EXPECT_EQ(Join(waiter), 0u);
}

TEST(LogicalThreadLock, ACallWithinTheHoldersChainEntersOnAnotherThread)
{
    CLogicalThreadLock lock;
    DWORD enteredOn = 0;
    const auto callback = test::MakeCallback([&] {
        const CScopedLock held(&lock);
        enteredOn = GetCurrentThreadId();
    });

    test::RunInOtherApartment([&] {
        const CScopedLock held(&lock);
        test::Call(callback);
    });
    EXPECT_EQ(enteredOn, GetCurrentThreadId());
}

// As when a frame serves an unrelated call while it answers the holder's save request.
TEST(LogicalThreadLock, AnotherChainThatIsServedOnTheHoldersThreadDoesNotWaitForIt)
{
    CLogicalThreadLock lock;
    bool entered = false;
    const auto callback = test::MakeCallback([&] {
        const CScopedLock held(&lock);
        entered = true;
    });

    const CScopedLock held(&lock);
    test::RunInOtherApartment([&] { test::Call(callback); });
    EXPECT_TRUE(entered);
}

TEST(LogicalThreadLock, AdmitsOneOfManyContendersAtATime)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 100;
    CLogicalThreadLock lock;
    int count = 0;
    std::vector<ThreadInfo> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.push_back(StartThread({}, ApartmentMode::MultiThreaded, [&] {
            for (int round = 0; round < kRounds; ++round) {
                const CScopedLock held(&lock);
                const int seen = count;
                Sleep(0);
                count = seen + 1;
            }
        }));
    }
    for (const ThreadInfo& thread : threads)
        Join(thread);
    EXPECT_EQ(count, kThreads * kRounds);
}

TEST(ThreadRunner, TheResultIsTheExitCodeAndAFailureIsLogged)
{
    struct Worker
    {
        unsigned Answer() { return answer; }
        unsigned Fail() { throw std::runtime_error("escaped"); }
        unsigned answer = 42;
    } worker;
    const LogCapture log;

    EXPECT_EQ(Join(CThreadRunner<Worker>::Start(&worker, &Worker::Answer)), 42u);
    EXPECT_NE(Join(CThreadRunner<Worker>::Start(&worker, &Worker::Fail)), 0u);
    EXPECT_TRUE(log.Contains(L"escaped"));
}

TEST(DetachedThread, KeepsItsDllLoadedUntilItHasEnded)
{
    constexpr const wchar_t* kLibrary = L"FoundationSample.dll";
    CEvent gate(CEvent::kManualReset);
    UniqueLibrary library(LoadLibraryW(kLibrary));
    ASSERT_TRUE(library);
    ASSERT_TRUE(FindExport<bool(HANDLE)>(library.get(), "StartWaitingThread")(gate.GetHandle()));

    library.reset();
    EXPECT_NE(GetModuleHandleW(kLibrary), nullptr);
    gate.Set();
    EXPECT_TRUE(test::PumpUntil([&] { return GetModuleHandleW(kLibrary) == nullptr; }));
}

} // namespace
