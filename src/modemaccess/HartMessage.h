#pragma once

#include "driver/HartMessage.h"
#include "modemaccess/Export.h"

// A HART request, reply or burst frame as the users of the modem access see it. A value.
class QUELKIT_API CHartMessage
{
public:
    using MessageType = driver::MessageType; // Burst (1), Request (2), Reply (6)
    static constexpr std::size_t kMaxDataSize = driver::kMaxDataSize;
    // Set in the first status byte when the device reports a garbled request instead of a response code.
    static constexpr std::uint8_t kCommunicationErrorBit = 0x80;

    // The address set last is the one that the frame carries. A short address above 63 throws std::out_of_range:
    // cut down to the six bits that a frame has for it, it would be another device's.
    void SetShortAddress(std::uint8_t address);
    std::uint8_t GetShortAddress() const;
    void SetLongAddress(const LongAddress& address);
    LongAddress GetLongAddress() const;
    bool HasLongAddress() const;

    void SetMessageType(MessageType type);
    MessageType GetMessageType() const;
    void SetCommand(std::uint8_t command);
    std::uint8_t GetCommand() const;
    void SetPreambleCount(std::uint8_t count);
    std::uint8_t GetPreambleCount() const;
    // The master bit of a request is the modem access's business: it follows the set-up.
    void SetPrimaryMaster(bool primary);

    // False when the data do not fit into a frame. Such a message can be neither encoded nor sent.
    bool SetDataToBuffer(const std::uint8_t* data, std::size_t count);
    // Copies as many data bytes as fit and returns their number. The status bytes are not data.
    std::size_t GetDataFromBuffer(std::uint8_t* buffer, std::size_t size) const;
    std::span<const std::uint8_t> GetData() const;
    // A data byte; throws std::out_of_range beyond the last.
    std::uint8_t operator[](std::size_t index) const;
    // The response code and the device status of a reply or a burst frame.
    void GetStatusBytes(std::uint8_t& first, std::uint8_t& second) const;

    bool Encode();
    // False, and nothing changed, unless the bytes are one whole frame with a right checksum.
    bool Decode(const std::uint8_t* frame, std::size_t length);
    // What Encode built or Decode read, preambles included.
    std::span<const std::uint8_t> GetFrame() const;

private:
    driver::CHartMessage m_message;
};
