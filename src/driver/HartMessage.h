#pragma once

#include "driver/BinaryData.h"
#include "driver/LongAddress.h"

#include <optional>

namespace driver {

inline constexpr std::uint8_t kPreamble = 0xFF;
inline constexpr std::uint8_t kMaxShortAddress = 63;
inline constexpr std::size_t kMaxDataSize = 255;

enum class MessageType : std::uint8_t
{
    Burst = 1,   // device to master, unasked
    Request = 2, // master to device
    Reply = 6,   // device to master
};

// What the first byte after the preambles says about a frame.
struct Delimiter
{
    MessageType type;
    bool longAddress;

    static std::optional<Delimiter> Parse(std::uint8_t byte);
    std::uint8_t ToByte() const;
    // Delimiter, address, command and byte count.
    std::size_t HeaderSize() const { return longAddress ? 8 : 4; }
};

// One HART token-passing frame, as fields and as bytes. A value; does no I/O.
class CHartMessage
{
public:
    void Reset() { *this = {}; }

    void SetMessageType(MessageType type) { m_delimiter.type = type; }
    MessageType GetMessageType() const { return m_delimiter.type; }
    void SetCommand(std::uint8_t command) { m_command = command; }
    std::uint8_t GetCommand() const { return m_command; }
    void SetPreambleCount(std::uint8_t count) { m_preambleCount = count; }
    std::uint8_t GetPreambleCount() const { return m_preambleCount; }

    // The address set last is the one that the frame carries.
    void SetShortAddress(std::uint8_t address);
    std::uint8_t GetShortAddress() const { return m_shortAddress; }
    void SetLongAddress(const LongAddress& address);
    const LongAddress& GetLongAddress() const { return m_longAddress; }
    bool HasLongAddress() const { return m_delimiter.longAddress; }
    void SetPrimaryMaster(bool primary) { m_primaryMaster = primary; }
    bool IsPrimaryMaster() const { return m_primaryMaster; }
    bool GetBurstFlag() const { return m_burstFlag; }

    // Frames from a device carry these two status bytes ahead of their data.
    std::uint8_t GetResponseCode() const { return m_responseCode; }
    std::uint8_t GetDeviceStatus() const { return m_deviceStatus; }
    void SetData(const CBinaryData& data) { m_data = data; }
    std::span<const std::uint8_t> GetData() const { return m_data.GetBytes(); }

    // Builds the frame from the fields. False, and no frame, when the data do not fit into one.
    bool Encode();
    // Takes over a whole frame. False, and nothing changed, unless its form and its checksum are right.
    bool Decode(std::span<const std::uint8_t> frame);
    const std::uint8_t* GetFrame() const { return m_frame.data(); }
    std::size_t GetFrameLength() const { return m_frame.size(); }

    // A modem on a two-wire loop hears its own request, the other master and every device, so the command number
    // alone proves nothing.
    bool IsReplyTo(const CHartMessage& request) const;

private:
    bool HasStatus() const { return m_delimiter.type != MessageType::Request; }
    void AppendAddress();
    void DecodeAddress(std::span<const std::uint8_t> address);

    Delimiter m_delimiter{MessageType::Request, false};
    std::uint8_t m_preambleCount = 20;
    bool m_primaryMaster = true;
    bool m_burstFlag = false;
    std::uint8_t m_shortAddress = 0;
    LongAddress m_longAddress;
    std::uint8_t m_command = 0;
    std::uint8_t m_responseCode = 0;
    std::uint8_t m_deviceStatus = 0;
    CBinaryData m_data;
    std::vector<std::uint8_t> m_frame;
};

} // namespace driver
