#include "tools/loop/Frame.h"

#include <stdexcept>

namespace loop {
namespace {

constexpr std::uint8_t kPreamble = 0xFF;
constexpr std::uint8_t kLongFrameBit = 0x80;
constexpr std::size_t kLongAddressSize = 5;

} // namespace

Bytes FromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t at = hex.find_first_not_of(' '); at != hex.npos; at = hex.find_first_not_of(' ', at + 2)) {
        const std::string pair(hex.substr(at, 2));
        if (pair.size() != 2 || pair.find_first_not_of("0123456789ABCDEFabcdef") != pair.npos)
            throw std::invalid_argument("not pairs of hex digits: " + std::string(hex));
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t byte : bytes)
        hex += {kDigits[byte / 16], kDigits[byte % 16]};
    return hex;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts) {
        for (const std::uint8_t byte : part)
            joined.push_back(byte);
    }
    return joined;
}

Bytes Frame::AddressWithoutFlags() const
{
    Bytes bare = address;
    bare.at(0) &= static_cast<std::uint8_t>(~(kPrimaryMasterBit | kBurstBit));
    return bare;
}

Bytes Frame::Encode() const
{
    const auto delimiter =
        static_cast<std::uint8_t>(static_cast<int>(type) | (address.size() == kLongAddressSize ? kLongFrameBit : 0));
    const Bytes body = Join({{delimiter}, address, {command, static_cast<std::uint8_t>(payload.size())}, payload});
    std::uint8_t checksum = 0;
    for (const std::uint8_t byte : body)
        checksum ^= byte;
    return Join({Bytes(preambles, kPreamble), body, {checksum}});
}

std::optional<Frame> Frame::Decode(const Bytes& bytes)
{
    auto next = bytes.begin();
    while (next != bytes.end() && *next == kPreamble)
        ++next;
    if (next - bytes.begin() < 2 || next == bytes.end())
        return std::nullopt;

    Frame frame;
    frame.preambles = static_cast<std::size_t>(next - bytes.begin());
    frame.type = static_cast<FrameType>(*next & ~kLongFrameBit);
    const std::ptrdiff_t addressSize = (*next++ & kLongFrameBit) ? kLongAddressSize : 1;
    if (bytes.end() - next < addressSize + 3) // command, byte count and checksum
        return std::nullopt;
    frame.address.assign(next, next + addressSize);
    frame.command = next[addressSize];
    frame.payload.assign(next + addressSize + 2, bytes.end() - 1);
    // Only a right byte count and checksum give the same bytes again.
    return frame.Encode() == bytes ? std::optional(frame) : std::nullopt;
}

} // namespace loop
