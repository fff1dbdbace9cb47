#include "driver/ReceiveBuffer.h"

#include <algorithm>

namespace driver {
namespace {

constexpr std::size_t kMinPreambles = 2;
// An endless run of preambles must leave room for the frame that follows it.
constexpr std::size_t kMaxPreambles = CReceiveBuffer::kCapacity / 2;
// Delimiter, short address, command, byte count and checksum.
constexpr std::size_t kShortestFrame = 5;

} // namespace

void CReceiveBuffer::Append(std::span<const std::uint8_t> bytes)
{
    bytes = bytes.first(std::min(bytes.size(), GetRoom()));
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

std::optional<CHartMessage> CReceiveBuffer::ExtractFrame()
{
    std::size_t preambles = 0;
    for (std::size_t index = 0; index < m_bytes.size(); ++index) {
        if (m_bytes[index] == kPreamble) {
            ++preambles;
            continue;
        }
        const auto delimiter = Delimiter::Parse(m_bytes[index]);
        if (delimiter && preambles >= kMinPreambles) {
            const std::size_t end = FrameEnd(index, *delimiter);
            if (end > m_bytes.size()) {
                KeepBeginning(preambles, index, end - m_bytes.size());
                return std::nullopt;
            }
            const std::size_t start = index - preambles;
            CHartMessage frame;
            if (frame.Decode(std::span(m_bytes).subspan(start, end - start))) {
                Drop(end);
                m_bytesExpected = 0;
                return frame;
            }
            // The byte count of a damaged frame means nothing, so the search goes on right behind its delimiter.
        }
        preambles = 0;
    }
    KeepBeginning(preambles, m_bytes.size(), preambles > 0 ? kShortestFrame : 0);
    return std::nullopt;
}

std::optional<CHartMessage> CReceiveBuffer::SalvageFrame()
{
    while (!IsEmpty()) {
        if (auto frame = ExtractFrame())
            return frame;
        m_bytes.erase(m_bytes.begin(), std::ranges::find_if(m_bytes, [](auto byte) { return byte != kPreamble; }));
    }
    m_bytesExpected = 0;
    return std::nullopt;
}

// The index behind the checksum. Until the byte count has come, the earliest that it can be.
std::size_t CReceiveBuffer::FrameEnd(std::size_t delimiterIndex, const Delimiter& delimiter) const
{
    const std::size_t countIndex = delimiterIndex + delimiter.HeaderSize() - 1;
    const std::size_t byteCount = countIndex < m_bytes.size() ? m_bytes[countIndex] : 0;
    const std::size_t checksumIndex = countIndex + byteCount + 1;
    return checksumIndex + 1;
}

void CReceiveBuffer::KeepBeginning(std::size_t preambles, std::size_t afterPreambles, std::size_t bytesExpected)
{
    Drop(afterPreambles - std::min(preambles, kMaxPreambles));
    m_bytesExpected = bytesExpected;
}

void CReceiveBuffer::Drop(std::size_t count)
{
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace driver
