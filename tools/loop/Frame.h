#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The loop codes its frames itself and shares nothing with the product, so that the two check each other.
namespace loop {

using Bytes = std::vector<std::uint8_t>;

// Pairs of hex digits, with blanks wherever they help. Throws std::invalid_argument for anything else.
Bytes FromHex(std::string_view hex);
// Upper case, without blanks.
std::string ToHex(const Bytes& bytes);
Bytes Join(std::initializer_list<Bytes> parts);

enum class FrameType : std::uint8_t
{
    Burst = 1,
    Request = 2,
    Reply = 6,
};

struct Frame
{
    static constexpr std::uint8_t kPrimaryMasterBit = 0x80;
    static constexpr std::uint8_t kBurstBit = 0x40;

    FrameType type = FrameType::Request;
    Bytes address; // one byte or five, with the two flags in the first
    std::uint8_t command = 0;
    Bytes payload; // from a device: the two status bytes, then the data
    std::size_t preambles = 5;

    bool IsPrimaryMaster() const { return (address.at(0) & kPrimaryMasterBit) != 0; }
    Bytes AddressWithoutFlags() const;

    Bytes Encode() const;
    // Nothing unless the bytes are exactly one sound frame.
    static std::optional<Frame> Decode(const Bytes& bytes);
};

} // namespace loop
