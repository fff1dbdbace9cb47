#pragma once

#include "driver/HartMessage.h"

namespace driver {

// Finds sound frames in the bytes that come from the line, however they are cut. Does no I/O.
class CReceiveBuffer
{
public:
    static constexpr std::size_t kCapacity = 4096;

    bool IsEmpty() const { return m_bytes.empty(); }
    std::size_t GetSize() const { return m_bytes.size(); }
    std::size_t GetRoom() const { return kCapacity - m_bytes.size(); }
    // Bytes beyond the room are lost.
    void Append(std::span<const std::uint8_t> bytes);

    // Takes the first sound frame out, with the noise before it; what follows stays for the next call.
    // Without one, only the beginning of a frame stays.
    std::optional<CHartMessage> ExtractFrame();
    // How many more bytes that beginning needs at least; there is always room for them. 0 when there is none.
    std::size_t GetBytesExpected() const { return m_bytesExpected; }
    // For when the line has fallen silent: a beginning is noise, and a sound frame may lie behind it.
    // Without one, the buffer ends up empty.
    std::optional<CHartMessage> SalvageFrame();

private:
    std::size_t FrameEnd(std::size_t delimiterIndex, const Delimiter& delimiter) const;
    void KeepBeginning(std::size_t preambles, std::size_t afterPreambles, std::size_t bytesExpected);
    void Drop(std::size_t count);

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_bytesExpected = 0;
};

} // namespace driver
