/*
 * Makes random moves on one DTM's channel and checks that each request gets its own answer. SetUp
 * hooks handlers to the events of the frame and the children; a handler takes note of its event
 * and may then make another move, so moves can nest. A request is entered in the ledger before it
 * is sent, and its verdict follows when the call returns. Play runs one round: it opens
 * connections, spends the budget of moves, waits for quiet, ends what is still open and compares
 * the ledger with the wire. While m_movesLeft is zero, no call-back makes a move.
 */
#include "tests/support/Product.h"
#include "tests/support/Wait.h"
#include "tests/system/Ledger.h"
#include "tools/frame/Ask.h"

#include <gmock/gmock.h>

// Several Device DTMs and the frame use one channel at random, from the top and from inside its call-backs, over a
// faulty loop. --gtest_random_seed picks other moves; how the threads interleave differs from run to run.
namespace {

using namespace std::chrono_literals;
using com::Bstr;
using frame::Ask;
using frame::Call;
using loop::Fault;
using test::Ledger;
using Connection = Ledger::Connection;
using Kind = Ledger::Kind;

constexpr int kRounds = 20;
constexpr int kMovesInRound = 30;
constexpr int kChildren = 5;
constexpr int kDevices = 4;
// The loop's devices are used at addresses 0 to 3, so a connection to this one cannot find its
// device.
constexpr int kNoSuchAddress = 64;
constexpr std::uint8_t kTellAddress = 129;

// A disturbance is overcome. A loss costs the seconds of a time-out, so only some rounds have one.
constexpr Fault kDisturbances[] = {Fault::Echo, Fault::Noise, Fault::SecondMaster};
constexpr Fault kLosses[] = {Fault::Silence, Fault::LostReply, Fault::BadChecksum};

enum class Round
{
    Plain,
    WithLoss,
    WithBursts,
};
// Indexed by the round modulo 4: rounds 1, 5, 9 and so on have a loss, and rounds 2, 6, 10 and so
// on have bursts. Twenty rounds give five of each.
constexpr Round kCycle[] = {Round::Plain, Round::WithLoss, Round::WithBursts, Round::Plain};

unsigned Seed()
{
    return static_cast<unsigned>(GTEST_FLAG_GET(random_seed));
}

loop::Options BusyLoop()
{
    loop::Options options{.burstPause = 50ms, .seed = Seed()};
    // Each device answers this command with its own address as the last byte, so an answer from
    // the wrong device can be told by its data.
    for (loop::Device& device : options.devices)
        device.fixedAnswers[kTellAddress] = {0, 0, device.pollingAddress};
    return options;
}

std::wstring AddressData(int address)
{
    // Two digits for one byte, so address 3 gives 03. This holds only for addresses below 10.
    return L"0" + std::to_wstring(address);
}

class EnduranceTest : public test::ProductTest
{
protected:
    EnduranceTest() : ProductTest(BusyLoop()) {}

    void SetUp() override
    {
        m_dtm = &BoundDtm();
        m_channel = m_dtm->ChannelAs<IFdtCommunication>();
        for (const Call call : {Call::OnScanResponse, Call::OnProtocolScanResponse})
            Listen(m_dtm->GetContainer(), Ledger::kFrame, call);
        m_dtm->GetContainer().On(Call::OnPreparedToReleaseCommunication,
                                 [this](const frame::Event&) { OnPreparedToRelease(); });
        m_dtm->GetContainer().On(Call::OnProgress, [this](const frame::Event&) { PerhapsMove(); });
        m_dtm->GetContainer().On(Call::OnStateChanged, [this](const frame::Event& event) {
            // Stored before the move, because a nested move can bring a newer state, which a later
            // assignment would overwrite with this older one.
            m_state = frame::AttributeValue(event.arguments[1], L"dtmStateMachine", L"CurrentState");
            PerhapsMove();
        });

        for (int child = 0; child < kChildren; ++child) {
            // Children 0, 2 and 4 use the newer version, 1 and 3 the older one, so both kinds
            // share the channel.
            const auto version = child % 2 == 0 ? frame::Version::Fdt121 : frame::Version::Fdt12;
            m_children.push_back(com::Make<frame::DeviceDtm>(frame::DeviceDescription{}, version));
            for (const Call call : {Call::OnConnectResponse, Call::OnConnectResponse2, Call::OnTransactionResponse,
                                    Call::OnDisconnectResponse, Call::OnAbort})
                Listen(*m_children.back(), child, call);
        }
    }

    void TearDown() override
    {
        // The base class may still cause events. With no moves left they start nothing new, and
        // the cleared flag lets one more release pass the check in OnPreparedToRelease.
        m_movesLeft = 0;
        m_prepared = false;
        m_channel.Reset();
        ProductTest::TearDown();
    }

    void Play(Round round)
    {
        // Events and exchanges start empty, so that CheckWire sees those of this round only. The
        // ledger and its tally go on from round to round.
        m_dtm->Events().Clear();
        line.ForgetExchanges();
        SetBursting(round == Round::WithBursts);
        Open(round);

        // The backlog is kept short, so that the moves meet the answers and not just each other.
        for (m_movesLeft = kMovesInRound; m_movesLeft > 0 && !HasFailure(); FinishRelease()) {
            Move();
            AwaitBacklog(Below(8));
        }
        m_movesLeft = 0;

        CheckStateWhenQuiet();
        // Ends every open connection by one of the two ways at random, after which the second
        // check expects the state communicationSet.
        for (Connection* connection : ledger.Connections(true))
            Below(2) == 0 ? AbortOn(*connection) : DisconnectOn(*connection);
        CheckStateWhenQuiet();
        ledger.CheckWire(line);
    }

    Ledger ledger;

private:
    // The bound must not be zero. Results run from 0 to bound - 1.
    int Below(std::size_t bound) { return static_cast<int>(m_random() % bound); }

    template <class Range>
    auto Pick(const Range& range)
    {
        return range[Below(std::size(range))];
    }

    void Listen(frame::Recorder& recorder, int receiver, Call call)
    {
        recorder.On(call, [this, receiver](const frame::Event& event) {
            // The event is booked before a further move is made, so the ledger is up to date when
            // that move picks a connection. An exception is caught here, as it would otherwise run
            // into the caller of the call-back.
            EXPECT_NO_THROW(ledger.OnEvent(receiver, event)) << event;
            PerhapsMove();
        });
    }

    void PerhapsMove()
    {
        if (m_movesLeft > 0 && Below(3) == 0) {
            EXPECT_NO_THROW(Move());
        }
    }

    void Move()
    {
        // The shares add up to 100 and must go on doing so, or some draws would make no move. A
        // draw of 60 falls by 13, 38, 4 and 2 to 3, and the 10 of Disconnect takes it below zero,
        // so Disconnect is chosen.
        static constexpr std::pair<int, void (EnduranceTest::*)()> kMovesByPercent[] = {
            {13, &EnduranceTest::Connect},    {38, &EnduranceTest::Exchange},      {4, &EnduranceTest::Subscribe},
            {2, &EnduranceTest::Unsubscribe}, {10, &EnduranceTest::Disconnect},    {7, &EnduranceTest::Abort},
            {4, &EnduranceTest::Scan},        {6, &EnduranceTest::Cancel},         {2, &EnduranceTest::BeginRelease},
            {8, &EnduranceTest::Disturb},     {6, &EnduranceTest::RepeatOldReply},
        };
        // Counted before the move, so that nested moves see the smaller budget and the nesting
        // comes to an end.
        --m_movesLeft;
        int draw = Below(100);
        for (const auto& [percent, move] : kMovesByPercent) {
            if ((draw -= percent) < 0)
                return (this->*move)();
        }
    }

    // ---- The clients' moves ----

    // Now and then one that has ended.
    Connection* PickConnection()
    {
        // One draw in twelve asks for ended connections. Either list can be empty, so callers have
        // to expect a null pointer.
        const auto connections = ledger.Connections(Below(12) != 0);
        return connections.empty() ? nullptr : Pick(connections);
    }

    std::wstring Enter(Kind kind, Connection& connection, std::wstring data = {})
    {
        return ledger.Enter({kind, connection.child, connection.address, &connection, std::move(data)});
    }

    void Transact(const std::wstring& id, const std::wstring& request)
    {
        ledger.OnVerdict(id, Ask(m_channel, &IFdtCommunication::TransactionRequest, Bstr(id), Bstr(request)));
    }

    void Connect() { ConnectTo(Below(10) == 0 ? kNoSuchAddress : Below(kDevices)); }

    void ConnectTo(int address)
    {
        const int child = Below(kChildren);
        const std::wstring id = ledger.Enter({Kind::Connect, child, address});
        ledger.OnVerdict(id, Ask(m_channel, &IFdtCommunication::ConnectRequest, m_children[child].Get(), Bstr(id),
                                 Bstr(frame::kHartProtocol), Bstr(frame::ConnectRequestDocument(address))));
    }

    void Exchange()
    {
        // Without a connection this move makes one, so a round recovers after all of them have
        // ended.
        if (Connection* connection = PickConnection())
            ExchangeOn(*connection);
        else
            Connect();
    }

    // The answer to one command names its device, and that to the other its request.
    void ExchangeOn(Connection& connection)
    {
        const std::wstring id = Enter(Kind::Exchange, connection, AddressData(connection.address));
        if (Below(2) == 0)
            return Transact(id, frame::DataExchangeRequestDocument(connection.reference, kTellAddress));
        // The echo data is made from the id, which exists only once the request is entered. The
        // entry's expected data is therefore replaced here, before the request goes out.
        const std::wstring data = ledger.Find(id).data = Ledger::EchoData(id);
        Transact(id, frame::DataExchangeRequestDocument(connection.reference, loop::Device::kEchoCommand, data));
    }

    // Finding that a device does not burst takes a second, so that is rare.
    void Subscribe()
    {
        Connection* connection = PickConnection();
        if (connection && (m_bursting || Below(8) == 0))
            SubscribeOn(*connection);
    }

    void SubscribeOn(Connection& connection)
    {
        Transact(Enter(Kind::Subscribe, connection, AddressData(connection.address)),
                 frame::SubscribeRequestDocument(connection.reference));
    }

    void Unsubscribe()
    {
        if (Connection* connection = PickConnection())
            Transact(Enter(Kind::Unsubscribe, *connection), frame::UnsubscribeRequestDocument(connection->reference));
    }

    void Disconnect()
    {
        if (Connection* connection = PickConnection())
            DisconnectOn(*connection);
    }

    void DisconnectOn(Connection& connection)
    {
        const std::wstring id = Enter(Kind::Disconnect, connection);
        ledger.OnVerdict(id, Ask(m_channel, &IFdtCommunication::DisconnectRequest, Bstr(id),
                                 Bstr(frame::DisconnectRequestDocument(connection.reference))));
    }

    void Abort()
    {
        if (Connection* connection = PickConnection())
            AbortOn(*connection);
    }

    void AbortOn(Connection& connection)
    {
        // Marked before the call, so that whatever arrives during it already meets an abandoned
        // connection. Abort has no id and so no entry of its own in the ledger.
        connection.abandoned = true;
        com::Check(m_channel->Abort(Bstr(frame::DisconnectRequestDocument(connection.reference))));
    }

    // ---- The frame's moves ----

    bool RequestScan(const std::wstring& request)
    {
        // An empty request goes to the older interface, which takes only an id; any other goes to
        // the one that takes a document. The result lets CheckStateWhenQuiet try again until a
        // scan is admitted.
        const std::wstring id = ledger.Enter({Kind::Scan});
        const bool accepted =
            request.empty()
                ? Ask(m_channel.As<IFdtChannelSubTopology>(), &IFdtChannelSubTopology::ScanRequest, Bstr(id))
                : Ask(m_channel.As<IFdtChannelScan>(), &IFdtChannelScan::ScanRequest, Bstr(id), Bstr(request));
        // A DTM that is going offline admits no scan, and the frame may not have heard of that state yet.
        if (accepted)
            ledger.OnVerdict(id, accepted);
        else
            ledger.Find(id).refused = true;
        return accepted;
    }

    void Scan()
    {
        // The range starts at 0 to 3 and ends at 3, so its start never lies behind its end.
        const std::wstring requests[] = {L"", frame::ScanRequestDocument(),
                                         frame::ScanRequestDocument(Below(kDevices), kDevices - 1)};
        RequestScan(Pick(requests));
    }

    // Only the scan that is running can be cancelled.
    void Cancel()
    {
        for (const std::wstring& id : ledger.OwedScans())
            ledger.Find(id).cancelled = Ask(m_channel.As<IFdtChannelScan>(), &IFdtChannelScan::CancelAction, Bstr(id));
    }

    void BeginRelease()
    {
        if (!ledger.IsBound())
            return;
        // Flag and ledger are set before the call, because the event can arrive during it. If the
        // DTM refuses, the ledger goes back to bound.
        m_prepared = false;
        ledger.BeginRelease();
        if (!Ask(m_dtm->Dtm(), &IDtm::PrepareToReleaseCommunication))
            ledger.Bind();
    }

    // Some frames release the communication inside the event, others after it.
    void OnPreparedToRelease()
    {
        // A second event for the same release finds the flag already set and fails here.
        EXPECT_FALSE(std::exchange(m_prepared, true));
        ledger.EndRelease();
        EXPECT_EQ(m_state, L"communicationSet");
        EXPECT_FALSE(line.IsPortOpen());
        // Releases inside the event in about half the cases, and only during the moves. If that
        // does not happen or fails, the flag stays false and FinishRelease does it.
        m_releasedAtOnce = m_movesLeft > 0 && Below(2) == 0 && Ask(m_dtm->Dtm(), &IDtm::ReleaseCommunication);
    }

    void FinishRelease()
    {
        if (ledger.IsBound())
            return;
        ASSERT_TRUE(test::PumpUntil([&] { return m_prepared; }));
        ASSERT_TRUE(m_releasedAtOnce || Ask(m_dtm->Dtm(), &IDtm::ReleaseCommunication));

        // Call-backs during SetCommunication must not make moves, as the ledger is not bound yet.
        // If the call fails, the budget stays at zero and the loop in Play ends.
        const int movesLeft = std::exchange(m_movesLeft, 0);
        ASSERT_TRUE(m_dtm->SetCommunication());
        m_movesLeft = movesLeft;
        ledger.Bind();
    }

    // ---- The loop's moves ----

    void Disturb() { line.Inject(Pick(kDisturbances)); }

    // A late reply. Those to the echo command are left out: no master could tell them from the one that it waits for.
    void RepeatOldReply()
    {
        const std::vector<loop::Exchange> exchanges = line.Exchanges();
        if (exchanges.empty())
            return;
        const loop::Exchange old = Pick(exchanges);
        // An exchange without a reply has nothing to repeat, and its frame is not looked at.
        if (!old.reply.empty() && old.frame->command != loop::Device::kEchoCommand)
            line.Transmit({old.reply});
    }

    void SetBursting(bool bursting)
    {
        m_bursting = bursting;
        for (std::uint8_t address = 0; address < kDevices; ++address) {
            line.ChangeDevice(address, [&](loop::Device& device) {
                // The burst carries the command that tells the address, so the data that
                // SubscribeOn expects fits it too.
                device.burstCommand = bursting ? std::optional(kTellAddress) : std::nullopt;
            });
        }
    }

    // A round starts with connections, and what makes it special is not left to chance.
    void Open(Round round)
    {
        // No moves are left at this point, so only these two requests are under way. They may pick
        // the same child or the same address.
        ConnectTo(Below(kDevices));
        ConnectTo(Below(kDevices));
        AwaitBacklog(0);
        const auto connections = ledger.Connections(true);
        if (round == Round::Plain || connections.empty())
            return;
        if (round == Round::WithLoss) {
            // Injected right before the exchange, so that there is a request for the loss to hit.
            line.Inject(Pick(kLosses));
            return ExchangeOn(*connections.back());
        }
        // The tally runs over all rounds, so only a rise above this count proves that the new
        // subscription works.
        const int bursts = ledger.GetTally().bursts;
        SubscribeOn(*connections.back());
        EXPECT_TRUE(test::PumpUntil([&] { return ledger.GetTally().bursts > bursts; }));
    }

    // ---- Waiting ----

    void AwaitBacklog(std::size_t most)
    {
        // Also stops waiting once a release has begun, which FinishRelease then completes, or once
        // a check has failed.
        EXPECT_TRUE(test::PumpUntil([&] { return ledger.Owed().size() <= most || !ledger.IsBound() || HasFailure(); }))
            << "Never answered: " << testing::PrintToString(ledger.Owed());
    }

    void CheckStateWhenQuiet()
    {
        AwaitBacklog(0);
        // A scan that fails at once changes no state, and its answer comes behind whatever is still in the queues.
        EXPECT_TRUE(test::PumpUntil([&] { return RequestScan(frame::ScanRequestDocument(300, 301)) || HasFailure(); }));
        AwaitBacklog(0);
        // One open connection is enough for online. The comparison is valid only now, with no
        // answer owed that could still change the state.
        EXPECT_EQ(m_state, ledger.Connections(true).empty() ? L"communicationSet" : L"online");
    }

    std::mt19937 m_random{Seed()};
    test::ProductDtm* m_dtm = nullptr;
    com::Ptr<IFdtCommunication> m_channel;
    std::vector<com::Ptr<frame::DeviceDtm>> m_children;
    std::wstring m_state = L"communicationSet"; // as the frame last heard it
    // Above zero only while Play makes its moves, and taken back to zero around steps that
    // call-backs must not disturb.
    int m_movesLeft = 0;
    bool m_prepared = false;
    bool m_releasedAtOnce = false;
    bool m_bursting = false;
};

TEST_F(EnduranceTest, EveryRequestGetsItsOwnAnswerOnceWhateverElseHappens)
{
    // A client may end its connection before the loss does, so it can take more rounds to see an abort.
    const auto rounds = [&] { return ledger.GetTally().aborts > 0 ? kRounds : 2 * kRounds; };
    // The limit is worked out anew for each round: 40 until the first abort is seen, then 20. If
    // that abort comes in round 25, the loop ends after it.
    for (int round = 0; round < rounds() && !HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << Seed() << ", round " << round);
        Play(kCycle[round % std::size(kCycle)]);
    }

    // Shows that chance has left out none of these kinds, without which the checks above could
    // pass with little tested.
    const auto& [exchanges, bursts, scans, disconnects, aborts] = ledger.GetTally();
    EXPECT_THAT((std::vector{exchanges, bursts, scans, disconnects, aborts}), testing::Each(testing::Gt(0)));
}

} // namespace
