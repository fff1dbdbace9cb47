#pragma once

#include "tools/loop/Frame.h"

#include <map>

namespace loop {

// A simulated field device. It knows the commands 0, 1, 2, 3, 6 and 13, from HART 6 on also 105, and kEchoCommand.
struct Device
{
    // Device-specific: answers with the request's data, so that a reply can be traced to its request.
    static constexpr std::uint8_t kEchoCommand = 128;

    struct Variable
    {
        std::uint8_t unit; // HART unit code
        float value;
    };

    std::uint8_t pollingAddress = 0;
    std::uint8_t hartRevision = 7;
    std::uint8_t manufacturer = 0;
    std::uint8_t deviceType = 0;
    std::uint32_t deviceId = 0;
    std::string tag{}; // at most 8 characters from ' ' to '_'
    std::string descriptor{};
    std::uint8_t deviceRevision = 1;
    std::uint8_t softwareRevision = 1;
    std::uint8_t hardwareRevision = 1;
    std::uint8_t flags = 0;
    std::uint8_t status = 0; // the second status byte
    float percentOfRange = 50;
    std::vector<Variable> variables{{57, 50}}; // one to four, the primary first

    bool silent = false;
    bool writeProtected = false;
    std::optional<std::uint8_t> burstCommand{}; // set: the device is in burst mode
    // Payloads (two status bytes, then data) by command, in place of the device's own.
    std::map<std::uint8_t, Bytes> fixedAnswers{};

    Bytes LongAddress() const;
    // Carries the request out. Nothing when it is not for this device.
    std::optional<Frame> Answer(const Frame& request);
    // A device in burst mode addresses the two masters in turn.
    Frame BurstFrame(bool primaryMaster);
};

// Four made-up devices of two made-up makers, at the polling addresses 0 to 3 and none in burst mode:
//
//   address  tag     HART  maker                     type                       long address
//   0        PT-101  5     228 Orvanta Instruments   17 Baroline P40 pressure   24 11 012345
//   1        TT-202  7     228 Orvanta Instruments   34 Thermavo T7 temperature 24 22 0A0B0C
//   2        FT-303  5     231 Kelmira Process       51 Fluvent M3 flow         27 33 000303
//   3        LT-404  7     231 Kelmira Process       68 Nivoray R9 level        27 44 FEDCBA
std::vector<Device> DefaultDevices();

} // namespace loop
