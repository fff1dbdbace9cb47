/*
 * Exercises the frame codec, the receive buffer, the line arbiter and the stray reply guard on
 * bytes, polls and time points made up in the tests, with no port or thread. Feed plays the
 * reader: it appends a piece, then extracts frames until none is left. Decoded and FrameOf turn
 * bytes into messages and back, so frames are compared as bytes, preambles included.
 */
#include "tools/loop/Frame.h"
#include "driver/LineArbiter.h"
#include "driver/ReceiveBuffer.h"
#include "driver/StrayReplyGuard.h"

#include <gmock/gmock.h>
#include <random>

using namespace driver;
using namespace std::chrono_literals;
using loop::Bytes;
using loop::FromHex;
using testing::ElementsAre;

namespace {

// The data FFFF06 looks like the start of another reply and must not be taken for one. Count 05
// covers two status bytes and three data bytes; C7 is the XOR of the bytes from the first 06 on.
const Bytes kShortReply = FromHex("FFFF 06 82 00 05 0040 FFFF06 C7");
const Bytes kLongBurst = FromHex("FFFFFF 81 E411012345 01 03 0000 07 16");

driver::CHartMessage Decoded(const Bytes& frame)
{
    driver::CHartMessage message;
    EXPECT_TRUE(message.Decode(frame)) << loop::ToHex(frame);
    return message;
}

Bytes FrameOf(const driver::CHartMessage& message)
{
    return {message.GetFrame(), message.GetFrame() + message.GetFrameLength()};
}

// Feeds the bytes in pieces of the given size and returns the frames found.
std::vector<Bytes> Feed(CReceiveBuffer& buffer, std::span<const std::uint8_t> bytes, std::size_t pieceSize)
{
    std::vector<Bytes> frames;
    while (!bytes.empty()) {
        // Extracting below frees room for the next piece. With a size of 0 this loop would never
        // end.
        const std::size_t size = std::min({pieceSize, bytes.size(), buffer.GetRoom()});
        buffer.Append(bytes.first(size));
        bytes = bytes.subspan(size);
        while (const auto frame = buffer.ExtractFrame())
            frames.push_back(FrameOf(*frame));
        EXPECT_LE(buffer.GetBytesExpected(), buffer.GetRoom());
    }
    return frames;
}

TEST(HartMessage, DecodesTheFieldsAndEncodesThemAgain)
{
    auto reply = Decoded(kShortReply);
    EXPECT_EQ(reply.GetMessageType(), MessageType::Reply);
    EXPECT_EQ(reply.GetShortAddress(), 2);
    EXPECT_EQ(reply.GetDeviceStatus(), 0x40);
    EXPECT_THAT(reply.GetData(), ElementsAre(0xFF, 0xFF, 0x06));

    auto burst = Decoded(kLongBurst);
    EXPECT_TRUE(burst.GetBurstFlag());
    // The top two bits of E4 are flags, not address: E4 & 3F = 24.
    EXPECT_EQ(burst.GetLongAddress(), (LongAddress{0x24, 0x11, {0x01, 0x23, 0x45}}));
    EXPECT_THAT(burst.GetData(), ElementsAre(0x07));

    ASSERT_TRUE(reply.Encode() && burst.Encode());
    EXPECT_EQ(FrameOf(reply), kShortReply);
    EXPECT_EQ(FrameOf(burst), kLongBurst);
}

TEST(ReceiveBuffer, FindsBothFramesHoweverTheBytesAreCut)
{
    const Bytes stream = loop::Join({FromHex("00 FF 02 FFFF 13"), kShortReply, kLongBurst, {0x00}});
    for (std::size_t size = 1; size <= stream.size(); ++size) {
        CReceiveBuffer buffer;
        EXPECT_THAT(Feed(buffer, stream, size), ElementsAre(kShortReply, kLongBurst)) << size;
        EXPECT_TRUE(buffer.IsEmpty());
    }
}

// Asking for more would stall the reader until the port's time-out.
TEST(ReceiveBuffer, NeverExpectsMoreThanTheFrameStillHas)
{
    for (const Bytes& frame : {kShortReply, kLongBurst, FromHex("FFFF 02 82 00 00 80")}) {
        for (std::size_t cut = 1; cut < frame.size(); ++cut) {
            CReceiveBuffer buffer;
            Feed(buffer, std::span(frame).first(cut), cut);
            EXPECT_GT(buffer.GetBytesExpected(), 0U);
            // With 11 of the 12 bytes of kShortReply in, exactly 1 may be expected.
            EXPECT_LE(buffer.GetBytesExpected(), frame.size() - cut) << cut;
        }
    }
}

TEST(ReceiveBuffer, FindsTheFrameBehindNoiseOrAFrameThatBrokeOff)
{
    std::vector<Bytes> prefixes = {Bytes(3 * CReceiveBuffer::kCapacity, 0xFF)};
    for (auto cut = kLongBurst.begin(); cut != kLongBurst.end(); ++cut)
        prefixes.emplace_back(kLongBurst.begin(), cut);
    // The fixed seed gives the same 300 prefixes in each run. About half of their bytes come from
    // telling, so false starts are common.
    std::mt19937 random(7);
    const Bytes telling = FromHex("FF FF FF 06 86 01 82");
    for (int round = 0; round < 300; ++round) {
        for (std::uint8_t& byte : prefixes.emplace_back(random() % 60))
            byte = static_cast<std::uint8_t>(random() % 2 ? telling[random() % telling.size()] : random());
    }

    for (const Bytes& prefix : prefixes) {
        CReceiveBuffer buffer;
        std::vector<Bytes> frames = Feed(buffer, loop::Join({prefix, kShortReply}), 7);
        // A false start can claim bytes that never come and hold back the reply behind it;
        // salvaging searches what is left once the input has ended.
        while (const auto frame = buffer.SalvageFrame())
            frames.push_back(FrameOf(*frame));
        ASSERT_FALSE(frames.empty()) << loop::ToHex(prefix);
        // Trailing FFs of the prefix may join the reply as further preambles, and noise may form
        // frames of its own, so just the end of the last frame is compared.
        EXPECT_THAT(loop::ToHex(frames.back()), testing::EndsWith(loop::ToHex(kShortReply)));
        EXPECT_TRUE(buffer.IsEmpty());
    }
}

TEST(LineArbiter, ABurstingLoopIsFreeRightAfterAFrameOrAfterLongSilence)
{
    CLineArbiter line;
    line.OnOtherFrame(Decoded(kLongBurst));
    EXPECT_TRUE(line.IsFree());
    for (int poll = 1; poll <= 6; ++poll) {
        line.OnPollIntervalPassed();
        line.OnNothingQueued(true);
        // Once the moment after the frame has passed, silence must last: polls 1 to 5 leave the
        // line taken and the sixth frees it.
        EXPECT_EQ(line.IsFree(), poll == 6);
    }
}

TEST(LineArbiter, AnotherMastersFrameKeepsTheLineUntilTheNextPoll)
{
    CLineArbiter line;
    line.OnOtherFrame(Decoded(FromHex("FFFF 02 02 00 00 00")));
    // The frame above is a request of the other master: its address byte 02 lacks the top bit.
    // Passing false leaves the line taken, passing true frees it.
    line.OnNothingQueued(false);
    EXPECT_FALSE(line.IsFree());
    line.OnNothingQueued(true);
    EXPECT_TRUE(line.IsFree());
}

TEST(StrayReplyGuard, HoldsANewRequestOnlyWhileAReplyMayBeOutstanding)
{
    const auto request = Decoded(FromHex("FFFF 02 82 00 00 80"));
    const auto reply = Decoded(kShortReply);
    const Clock::time_point start(1h);
    CStrayReplyGuard guard;

    guard.OnSent(request, start);
    EXPECT_FALSE(guard.AllowsNewRequest(start + 300ms));
    EXPECT_TRUE(guard.AllowsNewRequest(start + 400ms));

    guard.OnSent(request, start + 4s);
    guard.OnReply(reply, start + 5s);
    // The request at 0 s was never answered, so the reply at 5 s may belong to it and leaves the
    // one sent at 4 s open.
    EXPECT_FALSE(guard.AllowsNewRequest(start + 5s)) << "two requests, one reply";

    guard.OnSent(request, start + 6s);
    guard.OnReply(reply, start + 6s);
    EXPECT_TRUE(guard.AllowsNewRequest(start + 6s));
}

} // namespace
