/*
 * Drives connections, data exchange, burst subscriptions, scans and releases, and checks both
 * ends: the answers a Device DTM receives and the telegrams the simulated loop recorded. A Client
 * pairs the channel with a Device DTM of its own and must connect first, since its later requests
 * carry the reference of that connection. Answers are XML documents that the helpers read by
 * attribute name. Tests change the devices on the shared line, inject faults, and forget earlier
 * exchanges before counting new ones. State changes, progress and scan answers appear in the log
 * of the product's frame, transaction answers and aborts in that of the client.
 */
#include "tests/support/Product.h"
#include "tests/support/Wait.h"
#include "tools/frame/Ask.h"

#include <gmock/gmock.h>

// From a Device DTM through the registered product to the simulated loop, and back.
namespace {

using frame::AttributeValue;
using frame::AttributeValues;
using frame::Call;
using frame::Version;
using testing::ElementsAre;
using testing::IsEmpty;

// Answers with the payload it was sent, so a test can tell by the data which request an answer
// belongs to.
constexpr int kEcho = loop::Device::kEchoCommand;

// A Device DTM on a bound channel.
struct Client
{
    // Two clients may name the same address and still hold separate connections. Under an FDT 1.2
    // frame the version has to be passed here too.
    Client(test::ProductDtm& dtm, int address, Version version = Version::Fdt121)
        : channel(dtm.ChannelAs<IFdtCommunication>()),
          device(com::Make<frame::DeviceDtm>(frame::DeviceDescription{.address = address}, version))
    {}

    // A failed connection still yields an answer, with an error in it. If there is none at all,
    // value() throws and ends the test.
    std::wstring Connect() const { return device->Connect(*channel).value(); }
    std::wstring Disconnect() const { return device->Disconnect(*channel).value(); }
    std::wstring Exchange(int command, std::wstring_view hex = {}) const
    {
        return device->Exchange(*channel, command, hex).value();
    }
    // Does not wait for the answer. It returns the invoke id to pass to Await, or nothing if the
    // channel refused the request.
    std::optional<std::wstring> Request(std::wstring_view document) const
    {
        return device->RequestTransaction(*channel, document);
    }
    std::optional<std::wstring> RequestEcho(std::wstring_view hex) const
    {
        return Request(frame::DataExchangeRequestDocument(Reference(), kEcho, hex));
    }
    // A count above 1 is for subscriptions, where one invoke id receives several answers.
    std::wstring Await(const std::optional<std::wstring>& invokeId, std::size_t count = 1) const
    {
        return device->AwaitResponse(invokeId, count).value();
    }
    const std::wstring& Reference() const { return device->Reference(); }
    frame::EventLog& Events() const { return device->Events(); }

    com::Ptr<IFdtCommunication> channel;
    com::Ptr<frame::DeviceDtm> device;
};

// Empty when the answer carries no error, which is what the tests compare with for success.
std::wstring ErrorIn(const std::wstring& answer)
{
    return AttributeValue(answer, L"communicationError");
}

std::wstring DataIn(const std::wstring& answer)
{
    return AttributeValue(answer, L"byteArray");
}

// The states that an FDT 1.2.1 frame has been told of.
std::vector<std::wstring> StatesOf(const test::ProductDtm& dtm)
{
    std::vector<std::wstring> states;
    // Kept in order of arrival, so the last entry is the current state.
    for (const std::wstring& transition : dtm.Events().Arguments(Call::OnStateChanged, 1))
        states.push_back(AttributeValue(transition, L"dtmStateMachine", L"CurrentState"));
    return states;
}

class CommunicationTest : public test::ProductTest
{
protected:
    // Includes the identity request that each connection sends, unless the line was told to forget
    // it.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> requests;
        for (const loop::Exchange& exchange : line.Exchanges())
            requests.push_back(loop::ToHex(exchange.request));
        return requests;
    }

    // Brings a telegram spaced for reading into the same form as Requests returns.
    static std::string Hex(std::string_view spaced) { return loop::ToHex(loop::FromHex(spaced)); }

    void AwaitRequests(std::size_t count) const
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(test::PumpUntil([&] { return line.Exchanges().size() >= count; }));
    }

    // The first client's device, at address 0, answers nothing from now on; the line forgets what it carried so far.
    void ConnectAndSilenceTheFirst(const Client& failing, const Client& other)
    {
        // Both must connect while the device still answers. Forgetting comes after that, so that
        // later counts leave out the two identity requests.
        failing.Connect();
        other.Connect();
        line.ForgetExchanges();
        line.ChangeDevice(0, [](loop::Device& device) { device.silent = true; });
    }

    static bool RequestScan(const test::ProductDtm& dtm, const std::wstring& request)
    {
        // CancelAction needs this same id to stop the scan.
        return frame::Ask(dtm.ChannelAs<IFdtChannelScan>(), &IFdtChannelScan::ScanRequest, com::Bstr(L"scan"),
                          com::Bstr(request));
    }

    static std::wstring Scan(const test::ProductDtm& dtm, const std::wstring& request)
    {
        // Otherwise the wait below could be satisfied by the answer to an earlier scan.
        dtm.Events().Clear();
        EXPECT_TRUE(RequestScan(dtm, request));
        return dtm.Events().WaitFor(Call::OnProtocolScanResponse).value().arguments[1];
    }
};

TEST_F(CommunicationTest, ConnectsExchangesAndDisconnectsUnderFdt121)
{
    test::ProductDtm& dtm = BoundDtm();
    const Client client(dtm, 0);

    const std::wstring connected = client.Connect();
    // This is also the number of FF bytes that lead each telegram below.
    EXPECT_EQ(AttributeValue(connected, L"preambleCount"), L"5");
    EXPECT_EQ(AttributeValue(connected, L"primaryMaster"), L"1");
    EXPECT_EQ(AttributeValue(connected, L"shortAddress"), L"0");
    const std::wstring parent = client.Events().Arguments(Call::OnConnectResponse2, 1).at(0);
    EXPECT_EQ(AttributeValue(parent, L"major") + AttributeValue(parent, L"minor") + AttributeValue(parent, L"release"),
              L"121");
    // Connecting alone brings the frame online, before any data is exchanged.
    EXPECT_THAT(StatesOf(dtm), ElementsAre(L"goingOnline", L"online"));

    const std::wstring pressure = client.Exchange(1);
    // The last four bytes are a big-endian float: 40 20 00 00 is 2.5.
    EXPECT_EQ(DataIn(pressure), L"0740200000");
    EXPECT_EQ(AttributeValue(pressure, L"communicationReference"), client.Reference());
    EXPECT_EQ(AttributeValue(pressure, L"value", L"CommandResponse"), L"0");
    // Digits are taken in either case and come back in upper case.
    EXPECT_EQ(DataIn(client.Exchange(kEcho, L"0a0B")), L"0A0B");

    EXPECT_EQ(AttributeValue(client.Disconnect(), L"communicationReference", L"DisconnectResponse"),
              client.Reference());
    EXPECT_THAT(StatesOf(dtm), ElementsAre(L"goingOnline", L"online", L"goingOffline", L"communicationSet"));
    EXPECT_FALSE(client.RequestEcho(L"00"));
    // The echo refused after the disconnect left no telegram. The last byte is the XOR of all
    // bytes after the preambles: 02 ^ 80 ^ 00 ^ 00 = 82.
    EXPECT_THAT(Requests(), ElementsAre(Hex("FFFFFFFFFF 02 80 00 00 82"), Hex("FFFFFFFFFF 82 A411012345 01 00 51"),
                                        Hex("FFFFFFFFFF 82 A411012345 80 02 0A0B D3")));
}

TEST_F(CommunicationTest, DoesTheSameUnderFdt12AsAnEmulatingSecondaryMaster)
{
    // All three settings show in the telegrams below: seven FF bytes instead of five, and address
    // bytes without the 80 bit that marks the primary master, so 80 becomes 00 and A4 becomes 24.
    test::ProductDtm& dtm =
        BoundDtm({{L"Master", L"Secondary Master"}, {L"AccessMode", L"Emulated"}, {L"Preambles", L"7"}},
                 {.version = Version::Fdt12});
    const Client client(dtm, 0, Version::Fdt12);

    const std::wstring connected = client.Connect();
    EXPECT_EQ(AttributeValue(connected, L"preambleCount"), L"7");
    EXPECT_EQ(AttributeValue(connected, L"primaryMaster"), L"0");
    EXPECT_EQ(client.Events().Count(Call::OnConnectResponse), 1u);
    EXPECT_EQ(DataIn(client.Exchange(1)), L"0740200000");
    client.Disconnect();

    // An FDT 1.2 frame hears only of online and offline, so StatesOf is no use here.
    EXPECT_THAT(dtm.Events().Arguments(Call::OnOnlineStateChanged, 1), ElementsAre(frame::kTrue, frame::kFalse));
    EXPECT_THAT(Requests(),
                ElementsAre(Hex("FFFFFFFFFFFFFF 02 00 00 00 02"), Hex("FFFFFFFFFFFFFF 82 2411012345 01 00 D1")));
}

TEST_F(CommunicationTest, AnUnusableIdentityOrAddressConnectsToNothing)
{
    test::ProductDtm& dtm = BoundDtm();
    // The third reply is complete, so only the address can be at fault: 64 cut to six bits is 0,
    // where a device would answer.
    const struct
    {
        const char* what;
        int address;
        const char* reply;
    } kCases[] = {
        {"garbled request", 0, "8800 FEE411 0505020E1800 012345"},
        {"eleven bytes", 0, "0000 FEE411 0505020E1800 0123"},
        {"address that would wrap to 0", 64, "0000 FEE411 0505020E1800 012345"},
    };
    for (const auto& [what, address, reply] : kCases) {
        line.ChangeDevice(0, [&](loop::Device& device) { device.fixedAnswers[0] = loop::FromHex(reply); });
        // The failure arrives as an answer to the connect, and the state must fall back from going
        // online.
        EXPECT_EQ(ErrorIn(Client(dtm, address).Connect()), L"noConnection") << what;
        EXPECT_EQ(StatesOf(dtm).back(), L"communicationSet") << what;
    }
    // Two requests for three cases: address 64 is turned down before anything is sent.
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(CommunicationTest, ARequestThatCannotBeSentAsAskedIsRefused)
{
    const Client client(BoundDtm(), 1);
    client.Connect();
    line.ForgetExchanges();

    // In turn: half a byte, a character that is no hex digit, 256 bytes where 255 is the limit, a
    // command number beyond one byte, and an element name in the wrong case.
    EXPECT_FALSE(client.RequestEcho(L"0A0"));
    EXPECT_FALSE(client.RequestEcho(L"0G"));
    EXPECT_FALSE(client.RequestEcho(std::wstring(2 * 256, L'0')));
    EXPECT_FALSE(client.Request(frame::DataExchangeRequestDocument(client.Reference(), 256)));
    EXPECT_FALSE(client.Request(L"<FDT><dataExchangeRequest commandNumber='1' communicationReference='" +
                                client.Reference() + L"'/></FDT>"));

    // Two digits make a byte, so this is the full 255. The element has a prefix of its own, which
    // must not matter.
    const std::wstring longest(2 * 255, L'A');
    client.Await(client.Request(L"<FDT xmlns:h='h'><h:DataExchangeRequest commandNumber='128' byteArray='" + longest +
                                L"' communicationReference='" + client.Reference() + L"'/></FDT>"));
    // A single exchange also proves that none of the refused requests reached the line.
    ASSERT_EQ(line.Exchanges().size(), 1u);
    EXPECT_EQ(line.Exchanges()[0].frame.value().payload, loop::Bytes(255, 0xAA));
}

TEST_F(CommunicationTest, WhatADeviceComplainsOfIsAnAnswerAndNoAbort)
{
    line.ChangeDevice(2, [](loop::Device& device) {
        // Two status bytes come first and then the data: 05 is the response code, 40 the device
        // status (64 in decimal) and 01 the data. In 84 the top bit is set, which makes the first
        // byte a communication status, 132.
        device.fixedAnswers = {{48, {0x05, 0x40, 0x01}}, {49, {0x84, 0}}};
    });
    const Client client(BoundDtm(), 2);
    client.Connect();

    EXPECT_EQ(AttributeValue(client.Exchange(49), L"value", L"CommunicationStatus"), L"132");
    // Sent on the same connection after the communication error, so an answer shows that the
    // connection is still open.
    const std::wstring refused = client.Exchange(48);
    EXPECT_EQ(AttributeValue(refused, L"value", L"CommandResponse"), L"5");
    EXPECT_EQ(AttributeValue(refused, L"deviceStatus"), L"64");
    EXPECT_EQ(DataIn(refused), L"01");
}

TEST_F(CommunicationTest, ASilentDeviceAbortsItsOwnConnectionAndNoOther)
{
    test::ProductDtm& dtm = BoundDtm();
    const Client failing(dtm, 0);
    const Client other(dtm, 1);
    ConnectAndSilenceTheFirst(failing, other);

    // The second request is queued while the first is still waiting, and the third belongs to the
    // other connection.
    const auto unanswered = failing.RequestEcho(L"01");
    failing.RequestEcho(L"02");
    const auto answered = other.RequestEcho(L"03");

    EXPECT_EQ(ErrorIn(failing.Await(unanswered)), L"abort");
    EXPECT_EQ(DataIn(other.Await(answered)), L"03");
    // The failed request is answered before the abort is announced, and the one queued behind it
    // gets no answer of its own.
    EXPECT_THAT(failing.Events().Calls({Call::OnTransactionResponse, Call::OnAbort}),
                ElementsAre(Call::OnTransactionResponse, Call::OnAbort));
    // These are 01 and 03; the 02 was dropped unsent.
    EXPECT_EQ(Requests().size(), 2u) << "a request went out behind the one that failed";
    EXPECT_FALSE(failing.RequestEcho(L"04"));
    EXPECT_EQ(other.Events().Count(Call::OnAbort), 0u);
    // The other connection is still open, so the frame stays online until that one is aborted too.
    EXPECT_EQ(StatesOf(dtm).back(), L"online");

    other.channel->Abort(com::Bstr(frame::DisconnectRequestDocument(other.Reference())));
    EXPECT_EQ(StatesOf(dtm).back(), L"communicationSet");
}

TEST_F(CommunicationTest, AConnectionWhoseExchangeFailedTakesNothingMoreBeforeItsAbort)
{
    test::ProductDtm& dtm = BoundDtm();
    const Client failing(dtm, 0);
    const Client other(dtm, 1);
    ConnectAndSilenceTheFirst(failing, other);

    // A Device DTM that hears of the failure tries again, and then gives up on the connection.
    std::vector<bool> taken;
    // Runs while the failure is being delivered, between the answer and the abort, which is when a
    // new request could slip in.
    failing.device->On(Call::OnTransactionResponse, [&](const frame::Event&) {
        taken.push_back(failing.RequestEcho(L"02").has_value());
        taken.push_back(
            failing.device->RequestDisconnect(*failing.channel, frame::DisconnectRequestDocument(failing.Reference()))
                .has_value());
    });

    EXPECT_EQ(ErrorIn(failing.Await(failing.RequestEcho(L"01"))), L"abort");
    ASSERT_TRUE(failing.Events().WaitFor(Call::OnAbort));
    // Two entries also show that the handler ran exactly once.
    EXPECT_THAT(taken, ElementsAre(false, false)) << "a request was taken that would never be answered";

    // Whatever the failed connection might still send or answer would come before this.
    EXPECT_EQ(DataIn(other.Exchange(kEcho, L"03")), L"03");
    EXPECT_EQ(Requests().size(), 2u) << "a request went out behind the one that failed";
    // The refused disconnect gets no response either; the abort alone ends the connection.
    EXPECT_THAT(failing.Events().Calls({Call::OnTransactionResponse, Call::OnDisconnectResponse, Call::OnAbort}),
                ElementsAre(Call::OnTransactionResponse, Call::OnAbort));
    EXPECT_EQ(other.Events().Count(Call::OnAbort), 0u);
}

TEST_F(CommunicationTest, TheStateIsRightForRequestsQueuedBackToBack)
{
    test::ProductDtm& dtm = BoundDtm();
    const Client first(dtm, 0);
    const Client second(dtm, 1);
    const Client third(dtm, 2);
    // The third stays unconnected for now, so that its connect can be queued right behind the two
    // disconnects.
    first.Connect();
    second.Connect();
    dtm.Events().Clear();

    // The frame's thread serves no answer while it asks, so all three run before the first is delivered.
    for (const Client* client : {&first, &second})
        client->device->RequestDisconnect(*client->channel, frame::DisconnectRequestDocument(client->Reference()));
    third.Connect();

    // Closing the first connection changes nothing while the second is open. Closing the second
    // goes all the way offline, even though a connect is already waiting.
    EXPECT_THAT(StatesOf(dtm), ElementsAre(L"goingOffline", L"communicationSet", L"goingOnline", L"online"));
}

TEST_F(CommunicationTest, BurstModeIsFoundByAskingOrByListening)
{
    test::ProductDtm& dtm = BoundDtm();
    // Only the HART 7 device at address 1 knows the command that asks.
    for (const auto& [address, value] : {std::pair(1, L"2042A88000"), std::pair(0, L"0740200000")}) {
        // With the burst command set, the device also sends without being asked.
        line.ChangeDevice(address, [](loop::Device& device) { device.burstCommand = 1; });
        const Client client(dtm, address);
        // Same device but a second connection, to show that bursts go only to the one that
        // subscribed.
        const Client bystander(dtm, address);
        client.Connect();
        bystander.Connect();

        const auto subscription = client.Request(frame::SubscribeRequestDocument(client.Reference()));
        ASSERT_EQ(AttributeValue(client.Await(subscription), L"burstModeDetected"), L"1");
        // The first answer under this id confirmed the subscription, so the third is a burst.
        const std::wstring burst = client.Await(subscription, 3);
        EXPECT_EQ(AttributeValue(burst, L"burstFrame"), L"1");
        EXPECT_EQ(AttributeValue(burst, L"commandNumber"), L"1");
        // At address 1 the last four bytes, 42 A8 80 00, are the float 84.25.
        EXPECT_EQ(DataIn(burst), value);
        EXPECT_EQ(bystander.Events().Count(Call::OnTransactionResponse), 0u);

        // Awaiting the confirmation settles the count taken next.
        client.Await(client.Request(frame::UnsubscribeRequestDocument(client.Reference())));
        const std::size_t answers = client.Events().Count(Call::OnTransactionResponse);
        // The bystander's answers prove that bursts still arrive, so an unchanged count is due to
        // unsubscribing and not to a quiet line.
        bystander.Await(bystander.Request(frame::SubscribeRequestDocument(bystander.Reference())), 3);
        EXPECT_EQ(client.Events().Count(Call::OnTransactionResponse), answers);
        // Ends the bursts before the next round and the quiet device below.
        line.ChangeDevice(address, [](loop::Device& device) { device.burstCommand.reset(); });
    }

    const Client quiet(dtm, 3);
    quiet.Connect();
    const std::wstring answer = quiet.Await(quiet.Request(frame::SubscribeRequestDocument(quiet.Reference())));
    EXPECT_EQ(AttributeValue(answer, L"burstModeDetected"), L"0");
    // Finding no bursts is a result and not an error.
    EXPECT_EQ(ErrorIn(answer), L"");
}

TEST_F(CommunicationTest, AScanAnswersWithTheDocumentOfItsRequest)
{
    // Characters with a meaning in XML must come back unchanged from the scan document.
    line.ChangeDevice(2, [](loop::Device& device) { device.tag = "<A&'B\">"; });
    test::ProductDtm& dtm = BoundDtm();

    const std::wstring all = Scan(dtm, frame::ScanRequestDocument());
    // The devices are listed from the highest address down, and the tags below follow the same
    // order.
    EXPECT_THAT(AttributeValues(all, L"shortAddress"), ElementsAre(L"3", L"2", L"1", L"0"));
    EXPECT_THAT(AttributeValues(all, L"tag"), ElementsAre(L"LT-404", L"<A&'B\">", L"TT-202", L"PT-101"));
    // The fourth argument is true while the scan runs and must be false at the end.
    EXPECT_EQ(dtm.Events().Arguments(Call::OnProgress, 3).front(), frame::kTrue);
    EXPECT_THAT(dtm.Events().Of(Call::OnProgress).back().arguments,
                ElementsAre(testing::_, L"Scan Finished!", L"100", frame::kFalse));

    // A range from 1 to 1 covers a single device.
    const std::wstring one = Scan(dtm, frame::ScanRequestDocument(1, 1));
    const std::pair<const wchar_t*, const wchar_t*> kIdentity[] = {
        {L"resultState", L"final"},
        {L"busProtocol", L"HART"},
        {L"universalCommandRevisionLevel", L"7"},
        {L"manufacturerIdentificationCode", L"228"},
        {L"deviceTypeID", L"34"},
        {L"softwareRevision", L"21"},
        {L"hardwareRevision", L"2"},
        {L"deviceID", L"658188"},
        {L"deviceCommandRevisionLevel", L"4"},
        {L"deviceFlag", L"0"},
    };
    // ElementsAre with one value also demands that the attribute occurs only once.
    for (const auto& [name, value] : kIdentity)
        EXPECT_THAT(AttributeValues(one, name), ElementsAre(value)) << name;

    // The older interface answers through another event and with other attribute names, but for
    // the same devices: 34 is again the one at address 1.
    ASSERT_TRUE(frame::Ask(dtm.ChannelAs<IFdtChannelSubTopology>(), &IFdtChannelSubTopology::ScanRequest,
                           com::Bstr(L"topology")));
    const std::wstring topology = dtm.Events().WaitFor(Call::OnScanResponse).value().arguments[1];
    EXPECT_THAT(AttributeValues(topology, L"deviceTypeId", L"HARTDevice"), ElementsAre(L"68", L"51", L"34", L"17"));
    EXPECT_EQ(AttributeValue(topology, L"manufacturerId", L"HARTDevice"), L"231");
}

TEST_F(CommunicationTest, AScanTellsAnEmptyLoopFromAFailure)
{
    test::ProductDtm& dtm = BoundDtm();
    // Nothing is at address 9, and a search without a find still counts as complete.
    const std::wstring empty = Scan(dtm, frame::ScanRequestDocument(9, 9));
    EXPECT_EQ(AttributeValue(empty, L"resultState"), L"final");
    EXPECT_THAT(AttributeValues(empty, L"shortAddress"), IsEmpty());

    // These addresses do not exist on a loop, so the scan must not pass for an empty one.
    EXPECT_EQ(AttributeValue(Scan(dtm, frame::ScanRequestDocument(300, 301)), L"resultState"), L"error");
    line.SetModem(loop::ModemState::Removed);
    EXPECT_EQ(AttributeValue(Scan(dtm, frame::ScanRequestDocument()), L"resultState"), L"error");
    // Progress has to be ended after a failure as well.
    EXPECT_EQ(dtm.Events().Arguments(Call::OnProgress, 3).back(), frame::kFalse);
}

TEST_F(CommunicationTest, ACancelledScanStopsAndAnswersNothing)
{
    test::ProductDtm& dtm = BoundDtm();
    // Keeps the first reply back, so that the cancel falls into a running exchange.
    line.Inject(loop::Fault::HeldReply);
    ASSERT_TRUE(RequestScan(dtm, frame::ScanRequestDocument()));
    AwaitRequests(1);
    EXPECT_TRUE(frame::Ask(dtm.ChannelAs<IFdtChannelScan>(), &IFdtChannelScan::CancelAction, com::Bstr(L"scan")));
    line.ReleaseHeldReplies();

    // Shows that the channel is usable again. It also gives a scan answer time to turn up before
    // the next line denies it.
    EXPECT_EQ(ErrorIn(Client(dtm, 3).Connect()), L"");
    EXPECT_EQ(dtm.Events().Count(Call::OnProtocolScanResponse), 0u);
    EXPECT_EQ(dtm.Events().Arguments(Call::OnProgress, 3).back(), frame::kFalse);
    // A scan that went on would have asked at least the four devices present, besides this
    // connect.
    EXPECT_LE(Requests().size(), 3u);
}

TEST_F(CommunicationTest, ReleasingDuringAnExchangeSendsNothingMoreAndAllowsANewBinding)
{
    test::ProductDtm& dtm = BoundDtm();
    const Client client(dtm, 0);
    client.Connect();
    line.ForgetExchanges();
    // Holds the first request open while the second waits behind it.
    line.Inject(loop::Fault::Silence);
    client.RequestEcho(L"01");
    client.RequestEcho(L"02");
    AwaitRequests(1);

    ASSERT_TRUE(dtm.ReleaseCommunication());
    // Checked without waiting: once the release returns, the queued request is gone and the port
    // is closed.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_FALSE(line.IsPortOpen());
    EXPECT_EQ(StatesOf(dtm).back(), L"communicationSet");

    ASSERT_TRUE(dtm.SetCommunication());
    // A new binding does not revive connections made under the previous one.
    EXPECT_FALSE(client.RequestEcho(L"03")) << "the old connection is still open";
    // The channel pointer obtained before the release also serves the new binding.
    client.Connect();
    EXPECT_EQ(DataIn(client.Exchange(kEcho, L"04")), L"04");
    EXPECT_EQ(StatesOf(dtm).back(), L"online");
}

TEST_F(CommunicationTest, ReleasingDuringAScanEndsItAndAllowsANewBinding)
{
    test::ProductDtm& dtm = BoundDtm();
    // No device is in this range, so the scan is still busy when the release comes.
    ASSERT_TRUE(RequestScan(dtm, frame::ScanRequestDocument(10, 63)));
    AwaitRequests(1);

    ASSERT_TRUE(dtm.ReleaseCommunication());
    // The answer must have been delivered by the time the release returns, and only once.
    EXPECT_EQ(dtm.Events().Count(Call::OnProtocolScanResponse), 1u) << "the frame would wait for ever";

    ASSERT_TRUE(dtm.SetCommunication());
    // All four devices are found, so nothing of the interrupted scan is left in the way.
    EXPECT_EQ(AttributeValues(Scan(dtm, frame::ScanRequestDocument()), L"shortAddress").size(), 4u);
}

TEST_F(CommunicationTest, TwoDtmsKeepTheirLoopsApart)
{
    loop::Loop second({.portName = L"COM2"});
    // Gives this device another value than its counterpart on the first loop, so a mix-up would
    // show in the data.
    second.ChangeDevice(0, [](loop::Device& device) { device.variables[0].value = 1; });
    // A port and a system tag of its own keep this DTM apart from the default one.
    test::ProductDtm& secondDtm = BoundDtm({{L"Port", L"COM2"}}, {.systemTag = L"DTM-2"});
    const Client here(BoundDtm(), 0);
    const Client there(secondDtm, 0);
    here.Connect();
    there.Connect();

    // The reference belongs to the other DTM's connection and means nothing to this channel.
    EXPECT_FALSE(here.Request(frame::DataExchangeRequestDocument(there.Reference(), 1)));
    // The value set above: 3F 80 00 00 is the float 1.
    EXPECT_EQ(DataIn(there.Exchange(1)), L"073F800000");
    ASSERT_TRUE(secondDtm.Release());
    // Releasing one DTM must leave the connection of the other working.
    EXPECT_EQ(DataIn(here.Exchange(1)), L"0740200000");
}

} // namespace
