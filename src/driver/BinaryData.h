#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace driver {

// A byte buffer whose room beyond its size reads as zeros.
class CBinaryData
{
public:
    void EnsureSize(std::size_t capacity);
    // Null or no bytes free the buffer.
    void SetData(const std::uint8_t* bytes, std::size_t count);

    const std::uint8_t* GetData() const { return m_storage.data(); }
    std::size_t GetSize() const { return m_size; }
    std::size_t GetCapacity() const { return m_storage.size(); }
    std::span<const std::uint8_t> GetBytes() const { return {GetData(), m_size}; }

private:
    std::vector<std::uint8_t> m_storage;
    std::size_t m_size = 0;
};

} // namespace driver
