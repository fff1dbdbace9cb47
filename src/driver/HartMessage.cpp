#include "driver/HartMessage.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace driver {
namespace {

constexpr std::uint8_t kLongAddressBit = 0x80;   // of the delimiter
constexpr std::uint8_t kPrimaryMasterBit = 0x80; // of the first address byte
constexpr std::uint8_t kBurstBit = 0x40;         // of the first address byte
constexpr std::uint8_t kShortAddressMask = 0x3F;
constexpr std::size_t kStatusSize = 2;
constexpr std::size_t kChecksumSize = 1;

std::uint8_t Checksum(std::span<const std::uint8_t> bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), std::uint8_t{0}, std::bit_xor<std::uint8_t>());
}

} // namespace

std::optional<Delimiter> Delimiter::Parse(std::uint8_t byte)
{
    const auto type = static_cast<MessageType>(byte & ~kLongAddressBit);
    if (type != MessageType::Burst && type != MessageType::Request && type != MessageType::Reply)
        return std::nullopt;
    return Delimiter{type, (byte & kLongAddressBit) != 0};
}

std::uint8_t Delimiter::ToByte() const
{
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(type) | (longAddress ? kLongAddressBit : 0));
}

void CHartMessage::SetShortAddress(std::uint8_t address)
{
    m_shortAddress = address & kShortAddressMask;
    m_delimiter.longAddress = false;
}

void CHartMessage::SetLongAddress(const LongAddress& address)
{
    m_longAddress = address;
    m_longAddress.manufacturerId &= LongAddress::kManufacturerMask;
    m_delimiter.longAddress = true;
}

bool CHartMessage::Encode()
{
    m_frame.clear();
    const auto data = GetData();
    const std::size_t byteCount = data.size() + (HasStatus() ? kStatusSize : 0);
    if (byteCount > kMaxDataSize)
        return false;

    m_frame.assign(m_preambleCount, kPreamble);
    m_frame.push_back(m_delimiter.ToByte());
    AppendAddress();
    m_frame.push_back(m_command);
    m_frame.push_back(static_cast<std::uint8_t>(byteCount));
    if (HasStatus()) {
        m_frame.push_back(m_responseCode);
        m_frame.push_back(m_deviceStatus);
    }
    m_frame.insert(m_frame.end(), data.begin(), data.end());
    m_frame.push_back(Checksum(std::span(m_frame).subspan(m_preambleCount)));
    return true;
}

void CHartMessage::AppendAddress()
{
    const int flags = (m_primaryMaster ? kPrimaryMasterBit : 0) | (m_burstFlag ? kBurstBit : 0);
    if (!HasLongAddress()) {
        m_frame.push_back(static_cast<std::uint8_t>(flags | m_shortAddress));
        return;
    }
    m_frame.push_back(static_cast<std::uint8_t>(flags | m_longAddress.manufacturerId));
    m_frame.push_back(m_longAddress.deviceType);
    for (const std::uint8_t byte : m_longAddress.deviceId)
        m_frame.push_back(byte);
}

bool CHartMessage::Decode(std::span<const std::uint8_t> frame)
{
    const auto start = std::ranges::find_if(frame, [](std::uint8_t byte) { return byte != kPreamble; });
    const std::span<const std::uint8_t> body(start, frame.end());
    const auto delimiter = body.empty() ? std::nullopt : Delimiter::Parse(body.front());
    if (!delimiter || body.size() < delimiter->HeaderSize())
        return false;

    const auto header = body.first(delimiter->HeaderSize());
    const std::size_t byteCount = header.back();
    if (body.size() != header.size() + byteCount + kChecksumSize || Checksum(body) != 0)
        return false;

    CHartMessage decoded;
    decoded.m_delimiter = *delimiter;
    auto data = body.subspan(header.size(), byteCount);
    if (decoded.HasStatus()) {
        if (data.size() < kStatusSize)
            return false;
        decoded.m_responseCode = data[0];
        decoded.m_deviceStatus = data[1];
        data = data.subspan(kStatusSize);
    }
    decoded.m_preambleCount = static_cast<std::uint8_t>(std::min<std::size_t>(frame.size() - body.size(), UINT8_MAX));
    decoded.DecodeAddress(header.subspan(1));
    decoded.m_command = header[header.size() - 2];
    decoded.m_data.SetData(data.data(), data.size());
    decoded.m_frame.assign(frame.begin(), frame.end());
    *this = std::move(decoded);
    return true;
}

void CHartMessage::DecodeAddress(std::span<const std::uint8_t> address)
{
    m_primaryMaster = (address[0] & kPrimaryMasterBit) != 0;
    m_burstFlag = (address[0] & kBurstBit) != 0;
    if (HasLongAddress())
        SetLongAddress({address[0], address[1], {address[2], address[3], address[4]}});
    else
        SetShortAddress(address[0]);
}

bool CHartMessage::IsReplyTo(const CHartMessage& request) const
{
    // The burst flag is left out: a device in burst mode sets it in its replies too.
    const bool sameAddress =
        HasLongAddress() == request.HasLongAddress() &&
        (HasLongAddress() ? m_longAddress == request.m_longAddress : m_shortAddress == request.m_shortAddress);
    return GetMessageType() == MessageType::Reply && sameAddress && m_primaryMaster == request.m_primaryMaster &&
           m_command == request.m_command;
}

} // namespace driver
