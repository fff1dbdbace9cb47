/*
 * Checks how CHartMessage and Utilities treat input at its limits: a truncated frame, an index
 * past the data, an address that is too large and numbers that do not fit a byte.
 */
#include "modemaccess/HartMessage.h"
#include "modemaccess/Utilities.h"
#include "tools/loop/Frame.h"

#include <gmock/gmock.h>

namespace {

TEST(HartMessage, SplitsTheStatusOffABurstFrameAndGuardsItsData)
{
    // The count 04 covers the status bytes 90 40 and the data 07 08. The last byte, C9, is the XOR
    // of all bytes from 81 to 08, and the first Decode below goes without it.
    const loop::Bytes frame = loop::FromHex("FFFF 81 E411012345 01 04 9040 0708 C9");
    CHartMessage message;
    EXPECT_FALSE(message.Decode(frame.data(), frame.size() - 1));
    ASSERT_TRUE(message.Decode(frame.data(), frame.size()));

    std::uint8_t first = 0;
    std::uint8_t second = 0;
    message.GetStatusBytes(first, second);
    EXPECT_EQ(first, 0x90);
    EXPECT_EQ(second, 0x40);

    std::uint8_t buffer[2] = {};
    EXPECT_EQ(message.GetDataFromBuffer(buffer, 1), 1U);
    EXPECT_THAT(buffer, testing::ElementsAre(7, 0));
    EXPECT_EQ(message[1], 8);
    EXPECT_THROW(message[2], std::out_of_range);
}

TEST(HartMessage, RefusesAShortAddressThatWouldGoOutAsAnother)
{
    CHartMessage message;
    message.SetShortAddress(63);
    // A short address has six bits, so 64 would be cut to 0. The refused call leaves the former 63
    // in place.
    EXPECT_THROW(message.SetShortAddress(64), std::out_of_range);
    EXPECT_EQ(message.GetShortAddress(), 63);
}

TEST(Utilities, ReadsAByteWithoutWrappingAround)
{
    // Reading stops at the first character that is no digit, and values outside 0 to 255 are held
    // at the nearer end.
    const std::pair<const char*, int> kCases[] = {{"20", 20},   {"7x", 7}, {"", 0},
                                                  {nullptr, 0}, {"-1", 0}, {"256", 255}};
    for (const auto& [text, value] : kCases)
        EXPECT_EQ(Utilities::to_unsigned_int8(text), value);
}

} // namespace
