/*
 * Plays HART field devices that answer request frames from their own state. Device::Answer drops a
 * request that is not for the device; Respond then takes a fixed answer or lets Execute build the
 * response code and data, and puts the status bytes in front. BurstFrame uses the same path for a
 * frame that answers no request. A write of the polling address changes the device, and with it
 * both later addressing and the loop current.
 */
#include "tools/loop/Device.h"

#include <bit>

namespace loop {
namespace {

enum class Command : std::uint8_t
{
    ReadUniqueIdentifier = 0,
    ReadPrimaryVariable = 1,
    ReadLoopCurrentAndPercent = 2,
    ReadDynamicVariables = 3,
    WritePollingAddress = 6,
    ReadTagDescriptorDate = 13,
    ReadBurstConfiguration = 105,
    Echo = Device::kEchoCommand,
};

enum class Response : std::uint8_t
{
    Success = 0,
    InvalidSelection = 2,
    TooFewDataBytes = 5,
    WriteProtected = 7,
    NotImplemented = 64,
};

namespace unit {
constexpr std::uint8_t kBar = 7;
constexpr std::uint8_t kCubicMetresPerHour = 19;
constexpr std::uint8_t kCelsius = 32;
constexpr std::uint8_t kOhm = 37;
constexpr std::uint8_t kCubicMetres = 43;
constexpr std::uint8_t kMetres = 45;
} // namespace unit

constexpr std::uint8_t kPreambles = 5;
constexpr std::uint8_t kNotUsed = 250;
// With the two status bytes this makes 255, the most that a one-byte count can hold.
constexpr std::size_t kMaxReplyData = 253;

struct Result
{
    Response response;
    Bytes data{};
};

// The shift falls from 8 * (size - 1) to 0: 0x012345 in 3 bytes gives 01 23 45. Higher bytes of
// the value are dropped.
Bytes BigEndian(std::uint32_t value, int size)
{
    Bytes bytes;
    while (size-- > 0)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * size)));
    return bytes;
}

Bytes Float(float value)
{
    // Sends the bits of the float as they are: 2.5 becomes 40 20 00 00.
    return BigEndian(std::bit_cast<std::uint32_t>(value), 4);
}

// Four characters of 6 bits fill 3 bytes: 'PT-1' gives 10 14 2D 31 and packs to 41 4B 71. The text
// is padded or cut first. The count must be a multiple of 4, and letters must be capitals, since
// 'a' would keep the bits of '!'.
Bytes PackAscii(std::string text, std::size_t characters)
{
    text.resize(characters, ' ');
    Bytes packed;
    for (std::size_t first = 0; first < characters; first += 4) {
        std::uint32_t group = 0;
        for (const char character : text.substr(first, 4))
            group = group << 6 | (character & 0x3F);
        packed = Join({packed, BigEndian(group, 3)});
    }
    return packed;
}

bool IsAfterHart5(const Device& device)
{
    return device.hartRevision > 5;
}

// Devices up to HART 5 give the first 12 bytes; later ones add 10. The longer form needs at least
// one variable, since it sends the index of the last: four variables give 3.
Bytes Identity(const Device& device)
{
    constexpr std::uint8_t kExpansionCode = 254;
    // The hardware revision takes the upper five bits of its byte, so 3 is sent as 24.
    const Bytes common = Join({{kExpansionCode, device.manufacturer, device.deviceType, kPreambles, device.hartRevision,
                                device.deviceRevision, device.softwareRevision,
                                static_cast<std::uint8_t>(device.hardwareRevision << 3), device.flags},
                               BigEndian(device.deviceId, 3)});
    if (!IsAfterHart5(device))
        return common;

    constexpr std::uint8_t kProcessAutomationProfile = 1;
    const Bytes changeCounter = BigEndian(0, 2);
    const Bytes extendedStatus{0};
    const Bytes maker = BigEndian(device.manufacturer, 2); // and the distributor
    return Join({common,
                 {kPreambles, static_cast<std::uint8_t>(device.variables.size() - 1)},
                 changeCounter,
                 extendedStatus,
                 maker,
                 maker,
                 {kProcessAutomationProfile}});
}

// In multidrop mode the current is parked.
Bytes LoopCurrent(const Device& device)
{
    // At polling address 0, half of the range gives 4 + 16 * 50 / 100 = 12.
    return Float(device.pollingAddress == 0 ? 4 + 16 * device.percentOfRange / 100 : 4);
}

Bytes VariableBytes(const Device::Variable& variable)
{
    return Join({{variable.unit}, Float(variable.value)});
}

Bytes DynamicVariables(const Device& device)
{
    Bytes data = LoopCurrent(device);
    for (const Device::Variable& variable : device.variables)
        data = Join({data, VariableBytes(variable)});
    return data;
}

// The checks come before the write, so a refused command leaves the address alone. The highest
// address is 15 up to HART 5 and 63 after it.
Result WritePollingAddress(Device& device, const Bytes& data)
{
    if (data.empty())
        return {Response::TooFewDataBytes};
    if (device.writeProtected)
        return {Response::WriteProtected};
    if (data[0] > (IsAfterHart5(device) ? 63 : 15))
        return {Response::InvalidSelection};
    device.pollingAddress = data[0];
    if (!IsAfterHart5(device))
        return {Response::Success, {data[0]}};
    // When the request brings no mode, address 0 gives 1 and any other address gives 0.
    const std::uint8_t loopCurrentMode = data.size() > 1 ? data[1] : data[0] == 0;
    return {Response::Success, {data[0], loopCurrentMode}};
}

Result Execute(Device& device, Command command, const Bytes& data)
{
    switch (command) {
    case Command::ReadUniqueIdentifier:
        return {Response::Success, Identity(device)};
    case Command::ReadPrimaryVariable:
        return {Response::Success, VariableBytes(device.variables.at(0))};
    case Command::ReadLoopCurrentAndPercent:
        return {Response::Success, Join({LoopCurrent(device), Float(device.percentOfRange)})};
    case Command::ReadDynamicVariables:
        return {Response::Success, DynamicVariables(device)};
    case Command::WritePollingAddress:
        return WritePollingAddress(device, data);
    case Command::ReadTagDescriptorDate:
        return {Response::Success, Join({PackAscii(device.tag, 8), PackAscii(device.descriptor, 16), {1, 3, 124}})};
    case Command::ReadBurstConfiguration:
        // Leaves the switch for the answer NotImplemented, as a command without a case does.
        if (!IsAfterHart5(device))
            break;
        return {Response::Success,
                {device.burstCommand.has_value(), device.burstCommand.value_or(1), 0, kNotUsed, kNotUsed, kNotUsed}};
    case Command::Echo:
        return {Response::Success, {data.begin(), data.begin() + std::min(data.size(), kMaxReplyData)}};
    }
    return {Response::NotImplemented};
}

Frame Respond(Device& device, FrameType type, Bytes address, std::uint8_t command, const Bytes& data)
{
    // Set before the fixed answers are looked up, so they carry the flag too.
    if (device.burstCommand)
        address[0] |= Frame::kBurstBit;
    // A fixed answer is the whole payload, so it has to bring its own status bytes. Execute does
    // not run, and the device does not change.
    if (const auto fixed = device.fixedAnswers.find(command); fixed != device.fixedAnswers.end())
        return {type, address, command, fixed->second, kPreambles};
    const Result result = Execute(device, static_cast<Command>(command), data);
    const Bytes status{static_cast<std::uint8_t>(result.response), device.status};
    return {type, address, command, Join({status, result.data}), kPreambles};
}

} // namespace

Bytes Device::LongAddress() const
{
    // The manufacturer loses its upper two bits, whose places hold the master and burst flags: 228
    // (0xE4) becomes 0x24.
    return Join({{static_cast<std::uint8_t>(manufacturer & 0x3F), deviceType}, BigEndian(deviceId, 3)});
}

std::optional<Frame> Device::Answer(const Frame& request)
{
    // Since HART 5 a polling address is good for command 0 only.
    const Bytes address = request.AddressWithoutFlags();
    const bool addressed = address == LongAddress() || (address == Bytes{pollingAddress} && request.command == 0);
    if (silent || request.type != FrameType::Request || !addressed)
        return std::nullopt;
    return Respond(*this, FrameType::Reply, request.address, request.command, request.payload);
}

Frame Device::BurstFrame(bool primaryMaster)
{
    Bytes address = LongAddress();
    if (primaryMaster)
        address[0] |= Frame::kPrimaryMasterBit;
    // Throws std::bad_optional_access unless a burst command is set.
    return Respond(*this, FrameType::Burst, address, burstCommand.value(), {});
}

std::vector<Device> DefaultDevices()
{
    constexpr std::uint8_t kOrvanta = 228;
    constexpr std::uint8_t kKelmira = 231;
    std::vector<Device> devices = {
        {0, 5, kOrvanta, 17, 0x012345, "PT-101", "FEED PRESSURE", 2, 14, 3},
        {1, 7, kOrvanta, 34, 0x0A0B0C, "TT-202", "REACTOR TEMP", 4, 21, 2},
        {2, 5, kKelmira, 51, 0x000303, "FT-303", "COOLING WATER", 1, 8, 1},
        {3, 7, kKelmira, 68, 0xFEDCBA, "LT-404", "BUFFER TANK", 3, 5, 4},
    };
    // Each device gets at least one variable, which ReadPrimaryVariable needs.
    devices[0].variables = {{unit::kBar, 2.5F}, {unit::kCelsius, 21.5F}};
    devices[1].variables = {
        {unit::kCelsius, 84.25F}, {unit::kCelsius, 84.5F}, {unit::kOhm, 132.5F}, {unit::kCelsius, 24}};
    devices[2].variables = {{unit::kCubicMetresPerHour, 12.75F}, {unit::kCubicMetres, 4810}};
    devices[3].variables = {{unit::kMetres, 3.125F}};
    return devices;
}

} // namespace loop
