#include "modemaccess/HartMessage.h"

#include <algorithm>
#include <stdexcept>

void CHartMessage::SetShortAddress(std::uint8_t address)
{
    if (address > driver::kMaxShortAddress)
        throw std::out_of_range("A HART polling address is at most 63.");
    m_message.SetShortAddress(address);
}

std::uint8_t CHartMessage::GetShortAddress() const
{
    return m_message.GetShortAddress();
}

void CHartMessage::SetLongAddress(const LongAddress& address)
{
    m_message.SetLongAddress(address);
}

LongAddress CHartMessage::GetLongAddress() const
{
    return m_message.GetLongAddress();
}

bool CHartMessage::HasLongAddress() const
{
    return m_message.HasLongAddress();
}

void CHartMessage::SetMessageType(MessageType type)
{
    m_message.SetMessageType(type);
}

CHartMessage::MessageType CHartMessage::GetMessageType() const
{
    return m_message.GetMessageType();
}

void CHartMessage::SetCommand(std::uint8_t command)
{
    m_message.SetCommand(command);
}

std::uint8_t CHartMessage::GetCommand() const
{
    return m_message.GetCommand();
}

void CHartMessage::SetPreambleCount(std::uint8_t count)
{
    m_message.SetPreambleCount(count);
}

std::uint8_t CHartMessage::GetPreambleCount() const
{
    return m_message.GetPreambleCount();
}

void CHartMessage::SetPrimaryMaster(bool primary)
{
    m_message.SetPrimaryMaster(primary);
}

bool CHartMessage::SetDataToBuffer(const std::uint8_t* data, std::size_t count)
{
    // Too many bytes are kept all the same: a caller that ignores the result must not send the command without them.
    driver::CBinaryData bytes;
    bytes.SetData(data, count);
    m_message.SetData(bytes);
    return bytes.GetSize() <= kMaxDataSize;
}

std::size_t CHartMessage::GetDataFromBuffer(std::uint8_t* buffer, std::size_t size) const
{
    const std::size_t count = buffer ? std::min(size, GetData().size()) : 0;
    std::copy_n(GetData().begin(), count, buffer);
    return count;
}

std::span<const std::uint8_t> CHartMessage::GetData() const
{
    return m_message.GetData();
}

std::uint8_t CHartMessage::operator[](std::size_t index) const
{
    if (index >= GetData().size())
        throw std::out_of_range("The HART frame has too few data bytes.");
    return GetData()[index];
}

void CHartMessage::GetStatusBytes(std::uint8_t& first, std::uint8_t& second) const
{
    first = m_message.GetResponseCode();
    second = m_message.GetDeviceStatus();
}

bool CHartMessage::Encode()
{
    return m_message.Encode();
}

bool CHartMessage::Decode(const std::uint8_t* frame, std::size_t length)
{
    return frame && m_message.Decode({frame, length});
}

std::span<const std::uint8_t> CHartMessage::GetFrame() const
{
    return {m_message.GetFrame(), m_message.GetFrameLength()};
}
