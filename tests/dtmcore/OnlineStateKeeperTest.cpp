#include "dtmcore/jobs/OnlineStateKeeper.h"
#include "tests/support/FrameMocks.h"

#include <future>

namespace {

using enum DtmState;
using testing::ElementsAre;

class OnlineStateKeeperTest : public testing::Test
{
protected:
    OnlineStateKeeperTest()
    {
        ON_CALL(m_dtm, SetState).WillByDefault([this](DtmState state, bool, const std::wstring&) {
            m_states.push_back(state);
            if (const auto meanwhile = std::exchange(m_meanwhile, nullptr))
                std::async(std::launch::async, meanwhile).get();
        });
        Connect(L"A");
        m_states.clear();
    }

    void Connect(const std::wstring& reference)
    {
        m_keeper.OnConnecting();
        m_keeper.OnConnected(reference);
    }

    testing::NiceMock<test::MockDTMStatus> m_dtm;
    std::vector<DtmState> m_states;
    // Runs on another thread inside the next state change, which waits for it as it would for the frame.
    std::function<void()> m_meanwhile;
    COnlineStateKeeper m_keeper{m_dtm};
};

TEST_F(OnlineStateKeeperTest, AnAbortDuringAConnectLeavesTheStateToThatConnect)
{
    m_keeper.OnConnecting();
    m_keeper.OnAborted(L"A");
    m_keeper.OnConnected(L"B");
    EXPECT_THAT(m_states, ElementsAre(Online));

    m_keeper.OnConnecting();
    m_keeper.OnAborted(L"B");
    m_keeper.OnConnectFailed();
    EXPECT_THAT(m_states, ElementsAre(Online, CommunicationSet));
}

TEST_F(OnlineStateKeeperTest, AReportDuringAStateChangeNeitherWaitsNorOvertakes)
{
    m_meanwhile = [this] {
        m_keeper.OnAborted(L"A");
        Connect(L"B");
    };
    m_keeper.OnDisconnected(L"A");
    EXPECT_THAT(m_states, ElementsAre(GoingOffline, CommunicationSet, GoingOnline, Online));
}

} // namespace
