/*
 * Builds the requests of three HART commands and reads their replies, without sending anything
 * itself. The caller passes a request on, then gives the reply to the matching function:
 * ParseIdentity, ParseTag or ConfirmsPollingAddress. Each of these checks the status and the data
 * size through HasData before it reads a data byte by index. LongAddressOf turns a parsed identity
 * into the long address that WritePollingAddress and ReadTag ask for, so a device is identified by
 * its short address first.
 */
#include "modemaccess/UniversalCommands.h"

namespace universal {
namespace {

enum class Command : std::uint8_t
{
    ReadUniqueIdentifier = 0,
    WritePollingAddress = 6,
    ReadTagDescriptorDate = 13,
};

constexpr std::uint8_t kSuccess = 0;
constexpr std::size_t kIdentitySize = 12;
constexpr std::size_t kPackedTagSize = 6;
// The hardware revision shares its byte with the physical signalling code.
constexpr int kSignallingCodeBits = 3;

CHartMessage Request(Command command)
{
    CHartMessage request;
    request.SetCommand(static_cast<std::uint8_t>(command));
    return request;
}

std::uint8_t FirstStatusByte(const CHartMessage& reply)
{
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    reply.GetStatusBytes(first, second);
    return first;
}

bool HasData(const CHartMessage& reply, std::size_t size)
{
    // Only the communication error bit rules the data out. A reply whose first status byte is
    // non-zero without that bit still counts as having data, so an identity or a tag can be read
    // from it.
    return (FirstStatusByte(reply) & CHartMessage::kCommunicationErrorBit) == 0 && reply.GetData().size() >= size;
}

std::uint32_t Unsigned24(std::span<const std::uint8_t> bytes)
{
    // The bytes are widened to int before the shift, so the largest result, 0xFFFFFF, fits. The
    // first byte is the highest: 0x01, 0x02, 0x03 give 0x010203.
    return static_cast<std::uint32_t>(bytes[0] << 16 | bytes[1] << 8 | bytes[2]);
}

// Three bytes hold four characters of six bits: 0 to 31 stand for '@' to '_', 32 to 63 for themselves.
std::string UnpackAscii(std::span<const std::uint8_t> packed)
{
    std::string text;
    // One or two bytes left over at the end are dropped, since they do not make a full group.
    for (; packed.size() >= 3; packed = packed.subspan(3)) {
        for (const int shift : {18, 12, 6, 0}) {
            const auto code = static_cast<char>((Unsigned24(packed) >> shift) & 0x3F);
            // Code 1 becomes 'A' (1 + 64 = 65), while 32 stays a blank and 48 stays '0'.
            text += code < ' ' ? static_cast<char>(code + '@') : code;
        }
    }
    return text;
}

} // namespace

CHartMessage ReadUniqueIdentifier(std::uint8_t shortAddress)
{
    CHartMessage request = Request(Command::ReadUniqueIdentifier);
    request.SetShortAddress(shortAddress);
    return request;
}

// Newer devices take the one-byte form too, and choose the loop current mode by the address as the older ones do.
CHartMessage WritePollingAddress(const LongAddress& device, std::uint8_t shortAddress)
{
    CHartMessage request = Request(Command::WritePollingAddress);
    request.SetLongAddress(device);
    request.SetDataToBuffer(&shortAddress, 1);
    return request;
}

CHartMessage ReadTag(const LongAddress& device)
{
    CHartMessage request = Request(Command::ReadTagDescriptorDate);
    request.SetLongAddress(device);
    return request;
}

std::optional<DeviceIdentity> ParseIdentity(const CHartMessage& reply)
{
    if (!HasData(reply, kIdentitySize))
        return std::nullopt;
    DeviceIdentity device;
    device.shortAddress = reply.GetShortAddress();
    device.manufacturerCode = reply[1];
    device.deviceType = reply[2];
    device.universalCommandRevision = reply[4];
    device.deviceCommandRevision = reply[5];
    device.softwareRevision = reply[6];
    // The low three bits are shifted out: 0x2B (43) gives the hardware revision "5".
    device.hardwareRevision = std::to_string(reply[7] >> kSignallingCodeBits);
    device.deviceFlag = reply[8];
    // Takes bytes 9 to 11, the last ones that the check against kIdentitySize guarantees.
    device.deviceId = Unsigned24(reply.GetData().subspan(9));
    return device;
}

std::string ParseTag(const CHartMessage& reply)
{
    if (!HasData(reply, kPackedTagSize))
        return {};
    // Six bytes unpack to eight characters. Whatever follows them in the reply is ignored.
    const std::string tag = UnpackAscii(reply.GetData().first(kPackedTagSize));
    // For a tag of blanks only, the search returns npos, and npos + 1 wraps to 0, which leaves an
    // empty text.
    return tag.substr(0, tag.find_last_not_of(' ') + 1);
}

bool ConfirmsPollingAddress(const CHartMessage& reply, std::uint8_t shortAddress)
{
    // Stricter than the parsers above: a non-zero first status byte of either kind counts as a
    // refusal. The size check has to come before reply[0].
    return FirstStatusByte(reply) == kSuccess && HasData(reply, 1) && reply[0] == shortAddress;
}

LongAddress LongAddressOf(const DeviceIdentity& device)
{
    const auto byte = [](std::uint32_t value) { return static_cast<std::uint8_t>(value); };
    // The manufacturer code is cut to the bits that the address has room for. The device number is
    // split with its highest byte first: 0x123456 becomes 0x12, 0x34, 0x56.
    return {byte(device.manufacturerCode & LongAddress::kManufacturerMask),
            device.deviceType,
            {byte(device.deviceId >> 16), byte(device.deviceId >> 8), byte(device.deviceId)}};
}

} // namespace universal
