/*
 * Holds the state machine of a DTM to literal tables and checks how changes are reported to
 * observers. The two table tests force the machine into each state and compare its answers with a
 * row of cells, so an added or dropped permission shows as a differing string. The other tests
 * register observers with the tracker that the machine owns, change the state and compare what was
 * heard, in order.
 */
#include "dtmbaselibrary/frame/DTMStateMachine.h"

#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using enum DtmState;
using testing::ElementsAre;

// Rows and columns are in the order of their numbers; the columns are the twelve states.
struct Row
{
    // One character for each state, 'x' for yes and '.' for no. The first row of kTransitions,
    // ".x.x........", has its marks at 1 and 3, so Up may be left for NewCreated or
    // ExistingCreated.
    std::string_view cells;
    std::wstring_view name;
};

// clang-format off
constexpr Row kTransitions[] = {
    {".x.x........", L"Up"},
    {"..x.........", L"NewCreated"},
    {"....x......x", L"NewEnabled"},
    {"....x.......", L"ExistingCreated"},
    {".....x......", L"Running"},
    {".........xxx", L"Configured"},
    {".......x..x.", L"GoingOffline"},
    {"......x...x.", L"Online"},
    {".......x..x.", L"GoingOnline"},
    {"...........x", L"Destroyed"},
    {".....x..x...", L"CommunicationSet"},
    {".x.x........", L"Zombie"},
};

// A row's position is the number of its CallCondition, so a row put in the wrong place shifts the
// later ones onto the wrong conditions. "..x..x...x.." for IDtm::PrepareToRelease admits the call
// in states 2, 5 and 9: NewEnabled, Configured and Destroyed.
constexpr Row kAdmissions[] = {
    {"x..........x", L"IPersistXXX::InitNew"},
    {"x..........x", L"IPersistXXX::Load"},
    {".....xxxx.x.", L"IPersistXXX::Save"},
    {".x.x........", L"IDtm::Environment"},
    {"..x.........", L"IDtm::InitNew"},
    {"....x.......", L"IDtm::Config"},
    {".....x......", L"IDtm::SetCommunication"},
    {"..........x.", L"IDtm::ReleaseCommunication"},
    {".....x......", L"IDtm::PreparedToDelete"},
    {"..x..x...x..", L"IDtm::PrepareToRelease"},
    {"..x.xx....x.", L"IDtm::SetLanguage"},
    {".....xxxx.x.", L"IDtm::InvokeFunctionRequest"},
    {"......xxx.x.", L"IDtm::PrepareToReleaseCommunication"},
    {".....xxxx.x.", L"IDtm::PrivateDialogEnabled"},
    {"....xxxxx.x.", L"IDtm::GetFunctions"},
    {"....xxxxx.x.", L"IDtmActiveXInformation"},
    {".....xxxx.x.", L"IDtmApplication"},
    {"....xxxxx.x.", L"IDtmChannel"},
    {".....xxxx.x.", L"IDtmDocumentation"},
    {".....xxxx.x.", L"IDtmDiagnosis"},
    {"..x.xxxxx.x.", L"IDtmInformation"},
    {".....x......", L"IDtmImportExport"},
    {".......xx.x.", L"IDtmOnlineDiagnosis"},
    {".......xx.x.", L"IDtmOnlineParameter"},
    {".....xxxx.x.", L"IDtmParameter"},
    {"......xxx.x.", L"IFdtCommunicationEvents"},
    {"....xxxxx.x.", L"IFdtEvents"},
    {"....xxxxx.x.", L"IFdtChannel"},
    {"....xxxxx.x.", L"IFdtChannelActiveXInformation"},
    {"....xxxxx.x.", L"IFdtChannelSubTopology::OnAddChild"},
    {"....xxxxx.x.", L"IFdtChannelSubTopology::OnRemoveChild"},
    {".......xx.x.", L"IFdtChannelSubTopology::ScanRequest"},
    {"....xxxxx.x.", L"IFdtChannelSubTopology::ValidateAddChild"},
    {"....xxxxx.x.", L"IFdtChannelSubTopology::ValidateRemoveChild"},
    {"......xxx.x.", L"IFdtCommunication::Abort"},
    {"......xxx.x.", L"IFdtCommunication::ConnectRequest"},
    {"......xxx.x.", L"IFdtCommunication::DisconnectRequest"},
    {"......xxx.x.", L"IFdtCommunication::TransactionRequest"},
    {".....xxxx.x.", L"IFdtCommunication::GetSupportedProtocols"},
    {"......xxx.x.", L"IFdtCommunication::SequenceBegin"},
    {"......xxx.x.", L"IFdtCommunication::SequenceStart"},
    {"......xxx.x.", L"IFdtCommunication::SequenceEnd"},
    {".....xxxx.x.", L"IFdtFunctionBlockData"},
    {".x.x........", L"IDtm2::Environment2"},
    {"..x.xxxxx.x.", L"IDtm2::SetSystemGuiLabel"},
    {"..x.xxxxx.x.", L"IDtmInformation2"},
    {"......xxx.x.", L"IDtmHardwareIdentification"},
    {"......xxx.x.", L"IFdtCommunicationEvents2"},
    {"....xxxxx.x.", L"IFdtChannelSubTopology2::SetChildrenAddresses"},
    {".......xx.x.", L"IFdtChannelScan::ScanRequest"},
    {".......xx.x.", L"IFdtChannelScan::CancelAction"},
    {".....xxxx.x.", L"IDtmSingleInstanceDataAccess::GetItemList"},
    {".....xxxx.x.", L"IDtmSingleInstanceDataAccess::Read"},
    {".....xxxx.x.", L"IDtmSingleInstanceDataAccess::Write"},
    {"......xxx.x.", L"IDtmSingleDeviceDataAccess::CancelRequest"},
    {".....xxxx.x.", L"IDtmSingleDeviceDataAccess::ItemListRequest"},
    {".......xx.x.", L"IDtmSingleDeviceDataAccess::ReadRequest"},
    {".......xx.x.", L"IDtmSingleDeviceDataAccess::WriteRequest"},
};
// clang-format on

std::string RowOf(const std::function<bool(DtmState)>& allowed)
{
    std::string cells;
    // The number of transition rows serves as the number of states, also for rows that are
    // compared with kAdmissions.
    for (std::size_t state = 0; state < std::size(kTransitions); ++state)
        cells += allowed(static_cast<DtmState>(state)) ? 'x' : '.';
    return cells;
}

// Turns a lambda into an observer. The tracker is given the address of the object, which has to
// stay alive while changes are made.
class Observer : public IStateObserver
{
public:
    using Reaction = std::function<void(DtmState, DtmState, const std::wstring&)>;

    explicit Observer(Reaction reaction) : m_reaction(std::move(reaction)) {}

    void OnStateChanged(DtmState oldState, DtmState newState, const std::wstring& context) override
    {
        m_reaction(oldState, newState, context);
    }

private:
    Reaction m_reaction;
};

class StateMachineTest : public testing::Test
{
protected:
    // Observers made here append to the same list, which makes the order between them visible. The
    // context is added without a separator, so a test passes it with a leading space: L" why"
    // gives "any CommunicationSet>Configured why".
    Observer Recording(std::wstring name)
    {
        return Observer([this, name](DtmState oldState, DtmState newState, const std::wstring& context) {
            m_heard.push_back(name + L" " + CDTMStateMachine::GetStateName(oldState) + L">" +
                              CDTMStateMachine::GetStateName(newState) + context);
        });
    }

    CDTMStateMachine m_machine;
    CStateTracker& m_tracker = m_machine.GetStateTracker();
    std::vector<std::wstring> m_heard;
};

TEST_F(StateMachineTest, AllowsExactlyTheTransitionsOfTheLifeCycle)
{
    EXPECT_EQ(m_machine.GetState(), Up);
    int number = 0;
    for (const Row& row : kTransitions) {
        const auto state = static_cast<DtmState>(number++);
        // Forced, because the step from one row to the next is often no allowed transition:
        // NewEnabled to ExistingCreated, for example, would be refused.
        m_machine.SetState(state, true, {});
        EXPECT_EQ(CDTMStateMachine::GetStateName(state), row.name);
        EXPECT_EQ(RowOf([&](DtmState next) { return m_machine.IsTransitionAllowed(next); }), row.cells) << number - 1;
    }
    EXPECT_EQ(CDTMStateMachine::GetStateName(static_cast<DtmState>(number)), L"?Unknown State?");
    EXPECT_EQ(RowOf(CDTMStateMachine::IsCommunicationState), "......xxx.x.");
}

TEST_F(StateMachineTest, AdmitsEachCallInItsStatesOnly)
{
    int number = 0;
    for (const Row& row : kAdmissions) {
        const auto condition = static_cast<CallCondition>(number++);
        // Unlike the transition test, this one has to change the state for each column, because a
        // condition is judged against the current state.
        const auto admits = [&](DtmState state) {
            m_machine.SetState(state, true, {});
            return m_machine.IsConditionAllowed(condition);
        };
        EXPECT_EQ(CDTMStateMachine::GetConditionName(condition), row.name);
        EXPECT_EQ(RowOf(admits), row.cells) << number - 1;
    }
    // The number of rows by now. Were the enumeration to grow without a new row, this value would
    // have a real name and the check below would fail.
    const auto unknown = static_cast<CallCondition>(number);
    EXPECT_EQ(CDTMStateMachine::GetConditionName(unknown), L"? Unknown Condition ?");
    EXPECT_FALSE(m_machine.IsConditionAllowed(unknown));
}

TEST_F(StateMachineTest, ARefusedOrEmptyChangeKeepsTheStateAndTellsNobody)
{
    m_machine.SetState(Running, true, {});
    Observer observer = Recording(L"any");
    m_tracker.AddTrigger(Running, &observer);
    m_tracker.AddTrigger(CommunicationSet, &observer);

    const CBaseException refusal = test::FailureOf([&] { m_machine.SetState(CommunicationSet, false, {}); });
    EXPECT_EQ(refusal.GetErrorCode(), ErrorCode::InvalidStateTransition);
    EXPECT_EQ(refusal.GetMessageText(), L"Running -> CommunicationSet");
    // Without force, staying in the same state is a forbidden transition and throws, since no
    // state is marked in its own row. With force, as in the next line, it is accepted in silence.
    EXPECT_EQ(test::FailureOf([&] { m_machine.SetState(Running, false, {}); }).GetMessageText(), L"Running -> Running");
    m_machine.SetState(Running, true, {});
    EXPECT_FALSE(m_machine.EnterState(Running, false, {}));

    EXPECT_EQ(m_machine.GetState(), Running);
    EXPECT_THAT(m_heard, testing::IsEmpty());
}

TEST_F(StateMachineTest, TriggersFireInTheirOrderAndOutliveAFailingOne)
{
    const LogCapture log;
    Observer failing([](auto...) { throw std::runtime_error("observer broke"); });
    Observer released = Recording(L"released");
    Observer any = Recording(L"any");
    m_tracker.AddTrigger(Configured, &failing);
    // A null observer is passed over without an error; the count at the end leaves no room for
    // one.
    m_tracker.AddTrigger(Configured, nullptr);
    m_tracker.AddTransitionTrigger(CommunicationSet, Configured, &released);
    m_tracker.AddTrigger(Configured, &any);

    m_machine.SetState(Running, true, {});
    m_machine.SetState(Configured, false, {});
    m_machine.SetState(CommunicationSet, false, {});
    m_machine.SetState(Configured, false, L" why");

    // The first entry into Configured comes from Running, which the transition trigger does not
    // match. The second comes from CommunicationSet and does, and the observers then answer in the
    // order of their registration.
    EXPECT_THAT(m_heard, ElementsAre(L"any Running>Configured", L"released CommunicationSet>Configured why",
                                     L"any CommunicationSet>Configured why"));
    // One error for each of the two entries into Configured, both from the throwing observer.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(StateMachineTest, ATriggerRemovedDuringTheWalkNoLongerFires)
{
    Observer remover([&](auto...) { m_tracker.RemoveAllTriggers(); });
    Observer removed = Recording(L"removed");
    m_tracker.RemoveTrigger(m_tracker.AddTrigger(NewCreated, &removed));
    // The remover has to be registered first: it empties the list while the walk is in progress,
    // and the observer after it must then be skipped.
    m_tracker.AddTrigger(NewCreated, &remover);
    m_tracker.AddTrigger(NewCreated, &removed);

    m_machine.SetState(NewCreated, false, {});

    EXPECT_THAT(m_heard, testing::IsEmpty());
}

// With GoingOnline as its old state, the second change would not tell an FDT 1.2 frame that the DTM is offline.
// Reported first, it would leave the frame believing that the DTM is online.
TEST_F(StateMachineTest, AChangeThatOverlapsAnotherIsReportedAfterItWithTheStateThatItReallyLeft)
{
    m_machine.SetState(GoingOnline, true, {});
    // The second change is made on another thread while the first is still being reported. Because
    // this observer waits in join, SetState on that thread has to leave its report to the first
    // and return; waiting for the running report would deadlock.
    Observer interrupted(
        [&](auto...) { std::thread([&] { m_machine.SetState(CommunicationSet, false, {}); }).join(); });
    Observer observer = Recording(L"frame");
    // Registered before the frame's observer, so that the overlap begins before the frame has
    // heard of Online.
    m_tracker.AddTrigger(Online, &interrupted);
    m_tracker.AddTrigger(Online, &observer);
    m_tracker.AddTrigger(CommunicationSet, &observer);

    m_machine.SetState(Online, false, {});

    EXPECT_THAT(m_heard, ElementsAre(L"frame GoingOnline>Online", L"frame Online>CommunicationSet"));
}

} // namespace
