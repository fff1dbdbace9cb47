#pragma once

#include "modemaccess/HartMessage.h"
#include "scanlist/ScanDeviceIdentification.h"

// The requests and replies of the few HART commands that the functions use. No I/O.
namespace universal {

CHartMessage ReadUniqueIdentifier(std::uint8_t shortAddress);
CHartMessage WritePollingAddress(const LongAddress& device, std::uint8_t shortAddress);
CHartMessage ReadTag(const LongAddress& device);

// All but the tag. Nothing when the reply reports a garbled request or is too short.
std::optional<DeviceIdentity> ParseIdentity(const CHartMessage& reply);
// Without the padding; empty when the reply has no tag.
std::string ParseTag(const CHartMessage& reply);
bool ConfirmsPollingAddress(const CHartMessage& reply, std::uint8_t shortAddress);

LongAddress LongAddressOf(const DeviceIdentity& device);

} // namespace universal
