/*
 * Runs the exported modem functions against a simulated line that can misbehave and records the
 * requests. Open creates the Loop and then a modem on COM1; Write carries out a whole exchange or
 * throws serial_io_exception, and Read afterwards copies the reply that was kept. Tests prepare
 * the next answer with Inject or AnswerNextWith, then look at the reply, the recorded requests or
 * the port. Burst frames arrive apart from this, in bursts.
 */
#include "driver/Quelwire.h"
#include "tests/support/BurstRecorder.h"
#include "tests/support/Wait.h"
#include "tools/loop/Loop.h"

#include <gmock/gmock.h>

using namespace loop;
using namespace std::chrono_literals;

namespace {

// The simulated device at polling address 0.
CHartLongAddress kDevice = {0xE4, 0x11, 0x45, 0x23, 0x01};

auto Fails(SerialError error)
{
    return testing::Throws<serial_io_exception>(testing::Property(&serial_io_exception::GetError, error));
}

// A frame of kDevice for the primary master that answers the echo command.
Frame EchoReply(const Bytes& data)
{
    // The two zeros are the status bytes, which Echo strips again.
    return {FrameType::Reply, FromHex("A411012345"), Device::kEchoCommand, Join({{0, 0}, data})};
}

struct Configuration
{
    bool handshake = true;
    bool secondary = false;
    int retries = 0;
    Pace pace = Pace::Instant;
};

struct Quelwire : testing::Test
{
    // Runs before line and bursts are destroyed, which an open modem still uses.
    ~Quelwire() override { ModemClose(&modem); }

    void Open(const Configuration& configuration = {})
    {
        // The old modem must be closed before emplace destroys the Loop that its port belongs to.
        // On the first call modem is null.
        ModemClose(&modem);
        line.emplace(Options{.pace = configuration.pace});
        modem = ModemSetup(L"COM1", configuration.handshake, configuration.secondary, 5, configuration.retries, 0, 63,
                           &bursts);
        ASSERT_NE(modem, nullptr);
    }

    Bytes Reply(unsigned int room = 600)
    {
        Bytes buffer(room, 0xEE);
        unsigned int count = 0;
        EXPECT_EQ(Read(modem, nullptr, 0, 0, false, 0, buffer.data(), room, &count), 0);
        // The buffer was filled with 0xEE, so this shows that Read clears the rest of it to 0.
        EXPECT_EQ(Bytes(buffer.begin() + count, buffer.end()), Bytes(room - count, 0));
        buffer.resize(count);
        return buffer;
    }

    // Has kDevice echo the data and returns the data of the reply.
    Bytes Echo(Bytes data)
    {
        Write(modem, &kDevice, 0, 5, false, Device::kEchoCommand, data.data(), static_cast<unsigned>(data.size()));
        const Bytes payload = Frame::Decode(Reply()).value().payload;
        return {payload.begin() + 2, payload.end()};
    }

    Bytes LastRequest() { return line->Exchanges().back().request; }
    std::size_t RequestCount() { return line->Exchanges().size(); }

    // Returns once the reader thread has heard all that was on the line before, and has had its chance to send.
    void PassBurstFrame()
    {
        const std::size_t before = bursts.Bursts().size();
        line->Transmit({FromHex("FFFF 81 E411012345 01 03 0000 07 16")});
        ASSERT_TRUE(test::PumpUntil([&] { return bursts.Bursts().size() > before; }));
    }

    std::optional<Loop> line;
    test::BurstRecorder bursts;
    void* modem = nullptr;
};

TEST_F(Quelwire, NeedsNoHandleToRefuse)
{
    EXPECT_EQ(Initialize(), 0);
    EXPECT_TRUE(CheckAddress(255));
    EXPECT_EQ(Write(nullptr, nullptr, 0, 5, false, 0, nullptr, 0), -1);
    EXPECT_EQ(Write_ForScanningCommand(nullptr, nullptr, 0, 5, false, 0, nullptr, 0), -1);
    EXPECT_EQ(Read(nullptr, nullptr, 0, 0, false, 0, nullptr, 0, nullptr), -1);
    ModemClose(nullptr);
}

TEST_F(Quelwire, SetUpFailsWithoutPortOrModemAndLeavesNothingOpen)
{
    line.emplace();
    line->SetModem(ModemState::Unplugged);
    // COM2 cannot be opened here. COM1 can, but with handshake the unplugged modem is refused, and
    // the port must not stay open.
    EXPECT_EQ(ModemSetup(L"COM2", false, false, 5, 0, 0, 63, nullptr), nullptr);
    EXPECT_EQ(ModemSetup(L"COM1", true, false, 5, 0, 0, 63, nullptr), nullptr);
    EXPECT_FALSE(line->IsPortOpen());

    modem = ModemSetup(L"COM1", false, false, 5, 0, 0, 63, nullptr);
    EXPECT_NE(modem, nullptr) << "without handshake, DSR is not asked for";
    ModemClose(&modem);
    EXPECT_EQ(modem, nullptr);
    EXPECT_FALSE(line->IsPortOpen() || line->GetPortStatus().dtr);
}

TEST_F(Quelwire, PutsExactBytesOnTheLineInBothAccessModes)
{
    for (const bool handshake : {true, false}) {
        Open({.handshake = handshake, .pace = Pace::Wire});
        EXPECT_EQ(line->GetPortStatus().timeouts.ReadTotalTimeoutConstant, handshake ? 150U : 500U);
        EXPECT_EQ(Reply(), Bytes());

        EXPECT_EQ(Write(modem, nullptr, 0x42, 5, false, 0, nullptr, 0), 0);
        // 0x42 goes out as 82: bit 40 is dropped and the primary master's bit 80 is set.
        EXPECT_EQ(LastRequest(), FromHex("FFFFFFFFFF 02 82 00 00 80"));
        EXPECT_EQ(Reply(), FromHex("FFFFFFFFFF 06 82 00 0E 0000 FEE7330505010808 00 000303 A1"));
        // Read does not use up the reply: a second call gets it again, cut to the 7 bytes of room.
        EXPECT_EQ(Reply(7), FromHex("FFFFFFFFFF 06 82"));

        EXPECT_EQ(Echo(FromHex("010203040506")), FromHex("010203040506"));
        // kDevice holds its last three bytes in reverse, 45 23 01, and they leave as 01 23 45. E4
        // becomes A4, with the burst bit cleared.
        EXPECT_EQ(LastRequest(), FromHex("FFFFFFFFFF 82 A411012345 80 06 010203040506 D1"));
        EXPECT_FALSE(line->GetPortStatus().rts);
    }
    // 20 bytes of 11 bits at 1200 bit/s take about 183 ms, so this asks for some 20 ms more.
    EXPECT_GE(line->GetPortStatus().lastRtsPulse, 203ms) << "the carrier must outlast the 20 bytes";
}

TEST_F(Quelwire, TheSecondaryMasterSendsAndListensAsSuch)
{
    Open({.secondary = true});
    line->Inject(Fault::SecondMaster);
    EXPECT_EQ(Echo({7}), Bytes{7});
    // 24 instead of A4: the secondary master sends with the top bit clear.
    EXPECT_EQ(LastRequest(), FromHex("FFFFFFFFFF 82 2411012345 80 01 07 56"));
}

TEST_F(Quelwire, TakesOnlyItsOwnReply)
{
    // Each frame comes right before the proper reply and must be passed over. "inside another
    // frame" holds a complete reply from address 2 within the data of a reply from address 3.
    // "broken off" announces 32 bytes but ends after two, so the proper reply stands where its
    // data would be and still has to be found.
    const struct
    {
        const char* name;
        const char* frame;
    } kCases[] = {
        {"own echo", "FFFF 02 82 00 00 80"},
        {"request with status bytes", "FFFF 02 82 00 02 0000 82"},
        {"other address", "FFFF 06 83 00 02 0000 87"},
        {"other master", "FFFF 06 02 00 02 0000 06"},
        {"other command", "FFFF 06 82 01 02 0000 87"},
        {"long address", "FFFF 86 8200000000 00 02 0000 06"},
        {"burst frame", "FFFF 01 C2 00 02 0000 C1"},
        {"bad checksum", "FFFF 06 82 00 02 0000 00"},
        {"no status", "FFFF 06 82 00 00 84"},
        {"half a status", "FFFF 06 82 00 01 00 85"},
        {"unknown delimiter", "FFFF 07 82 00 02 0000 87"},
        {"one preamble", "00FF 06 82 00 02 0000 86"},
        {"inside another frame", "FFFF 06 83 00 0B 0000 FFFF068200020000 86 8E"},
        {"broken off", "FFFF 06 82 00 20 0000"},
    };
    const Bytes reply = FromHex("FFFF 06 82 00 03 0000 2A AD");
    for (const auto& hostile : kCases) {
        Open();
        line->AnswerNextWith({{Join({FromHex(hostile.frame), reply})}});
        Write(modem, nullptr, 2, 5, false, 0, nullptr, 0);
        EXPECT_EQ(Reply(), reply) << hostile.name;
    }

    for (std::size_t differing = 0; differing < 5; ++differing) {
        Frame neighbour = EchoReply({1});
        // One differing bit makes it another device's reply; in the first round A4 becomes A5.
        neighbour.address[differing] ^= 0x01;
        line->AnswerNextWith({{Join({neighbour.Encode(), EchoReply({2}).Encode()})}});
        EXPECT_EQ(Echo({2}), Bytes{2}) << "address byte " << differing;
    }
}

TEST_F(Quelwire, SurvivesNoiseAndRepliesThatComeInPiecesOrBreakOff)
{
    Open({.retries = 2});
    for (std::uint8_t round = 0; round < 40; ++round) {
        line->Inject(round % 4 ? Fault::Noise : Fault::Echo);
        EXPECT_EQ(Echo({round}), Bytes{round});
    }

    const Bytes whole = EchoReply({9}).Encode();
    for (auto cut = whole.begin() + 1; cut != whole.end(); ++cut) {
        line->AnswerNextWith({{{whole.begin(), cut}}, {{cut, whole.end()}, 20ms}});
        EXPECT_EQ(Echo({9}), Bytes{9});
    }

    line->ForgetExchanges();
    // Without its checksum byte the reply never ends, so the request goes out once more and the
    // second answer counts.
    line->AnswerNextWith({{{whole.begin(), whole.end() - 1}}});
    EXPECT_EQ(Echo({10}), Bytes{10});
    EXPECT_EQ(RequestCount(), 2U);
}

TEST_F(Quelwire, StaysInsideItsBuffers)
{
    Open();
    // The count is a single byte, so 256 does not fit and is refused before anything is sent.
    EXPECT_THAT([&] { Echo(Bytes(256)); }, Fails(SerialError::Unsupported));
    EXPECT_EQ(RequestCount(), 0U);

    Bytes data(255, 0xFF);
    // 253 and the two status bytes give 255, the largest count. With 300 preambles the frame has
    // 300 + 9 + 255 = 564 bytes; Reply offers room for 600, yet what comes back is the first 512.
    Frame longest = EchoReply(Bytes(253, 0x5A));
    longest.preambles = 300;
    line->AnswerNextWith({{Join({Bytes(10'000, 0x00), longest.Encode()})}});
    Write(modem, &kDevice, 0, 255, false, Device::kEchoCommand, data.data(), 255);
    EXPECT_EQ(Frame::Decode(LastRequest()).value().payload, data);
    const Bytes sent = longest.Encode();
    EXPECT_EQ(Reply(), Bytes(sent.begin(), sent.begin() + 512));
}

TEST_F(Quelwire, RetriesAsOftenAsSetAndThenKeepsTheFormerReply)
{
    Open({.retries = 1});
    line->Inject(Fault::BadChecksum);
    EXPECT_EQ(Echo({1}), Bytes{1});
    EXPECT_EQ(RequestCount(), 2U);

    EXPECT_THAT([&] { Write_ForScanningCommand(modem, nullptr, 9, 5, false, 0, nullptr, 0); },
                Fails(SerialError::Timeout));
    EXPECT_EQ(RequestCount(), 4U);
    EXPECT_EQ(Reply(), EchoReply({1}).Encode());
}

TEST_F(Quelwire, AReplyAfterGivingUpGoesToNobodyAndTheRequestIsNotRepeated)
{
    Open();
    line->Inject(Fault::HeldReply);
    EXPECT_THAT([&] { Echo({1}); }, Fails(SerialError::Timeout));
    line->ReleaseHeldReplies();
    // Both replies have the same address and command, so the late one could pass for this one's.
    EXPECT_EQ(Echo({2}), Bytes{2});

    line->Inject(Fault::Silence);
    EXPECT_THAT([&] { Echo({3}); }, Fails(SerialError::Timeout));
    // Gives the reader thread two chances to send; the request that timed out must not be repeated
    // then.
    PassBurstFrame();
    PassBurstFrame();
    EXPECT_EQ(RequestCount(), 3U);
}

TEST_F(Quelwire, ARequestThatNeverGotTheLineIsWithdrawn)
{
    Open({.pace = Pace::Wire});
    line->Transmit({Bytes(650, 0xFF)}); // six seconds of preambles
    ASSERT_TRUE(test::PumpUntil([&] { return line->GetPortStatus().readPending; }));
    EXPECT_THAT([&] { Write_ForScanningCommand(modem, nullptr, 0, 5, false, 0, nullptr, 0); },
                Fails(SerialError::Timeout));
    PassBurstFrame();
    PassBurstFrame();
    // The request was still waiting when it timed out, so it must not go out once the line is
    // quiet.
    EXPECT_EQ(RequestCount(), 0U);
}

TEST_F(Quelwire, TellsAnUnpluggedModemAndAFailingPortFromSilence)
{
    Open();
    line->SetModem(ModemState::Unplugged);
    EXPECT_THAT([&] { Echo({1}); }, Fails(SerialError::NotPresent));
    line->SetModem(ModemState::PluggedIn);
    EXPECT_EQ(Echo({2}), Bytes{2});
    // The request to the unplugged modem never reached the line; just the second one counts.
    EXPECT_EQ(RequestCount(), 1U);

    Open({.handshake = false});
    line->SetModem(ModemState::Removed);
    EXPECT_THAT([&] { Echo({3}); }, Fails(SerialError::PortAccess));
}

TEST_F(Quelwire, BurstFramesFlowBetweenExchanges)
{
    Open({.retries = 1, .pace = Pace::Wire});
    line->ChangeDevice(0, [](Device& device) { device.burstCommand = 1; });
    ASSERT_TRUE(test::PumpUntil([&] { return !bursts.Bursts().empty(); }));
    // The address is given without its top two bits, E4 as 24; the frame keeps them.
    EXPECT_EQ(bursts.Bursts().front(), "2411012345 FFFFFFFFFF81E41101234501070000074020000072");

    line->Inject(Fault::Silence); // the next burst frame shows that it went unheard
    for (std::uint8_t round = 0; round < 3; ++round)
        EXPECT_EQ(Echo({round}), Bytes{round});
    const std::size_t seen = bursts.Bursts().size();
    EXPECT_TRUE(test::PumpUntil([&] { return bursts.Bursts().size() > seen; }));
}

TEST_F(Quelwire, AStrayByteAfterEachBurstFrameDoesNotKeepTheLine)
{
    // The byte is read along with the frame, or stays queued because the frame's end was read by its count.
    const std::pair<const char*, const char*> kPieces[] = {
        {"", "FFFF 81 E411012345 01 03 0000 07 16 FF"},
        {"FFFF 81 E411012345 01 03", "0000 07 16 00"},
    };
    for (const auto& [head, tail] : kPieces) {
        Open();
        PassBurstFrame();
        // 30 frames over 6 s, the two pieces of each 150 ms apart. Echo throws a timeout if the
        // stray byte makes the line look busy all along.
        for (auto start = 0ms; start < 6s; start += 200ms) {
            line->Transmit({FromHex(head), start});
            line->Transmit({FromHex(tail), start + 150ms});
        }
        EXPECT_EQ(Echo({1}), Bytes{1}) << tail;
    }
}

} // namespace
