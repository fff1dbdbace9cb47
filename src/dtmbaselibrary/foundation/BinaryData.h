#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A growable byte buffer with a hexadecimal text form.
class CBinaryData final
{
public:
    // How Append stores the bytes that it is given.
    enum class ByteOrder
    {
        AsGiven = 0,
        Reversed = 1,
    };

    CBinaryData() = default;
    explicit CBinaryData(ByteOrder order) : m_order(order) {}

    const std::uint8_t* GetData() const { return m_bytes.data(); }
    std::size_t GetSize() const { return m_bytes.size(); }
    std::size_t GetCapacity() const { return m_bytes.capacity(); }
    std::span<const std::uint8_t> GetBytes() const { return m_bytes; }
    std::wstring GetHexString() const;

    void Reserve(std::size_t capacity);
    void Clear();
    // A gap between the old end and the offset is filled with zeros.
    void WriteAt(const std::uint8_t* bytes, std::size_t count, std::size_t offset);
    void SetData(const std::uint8_t* bytes, std::size_t count);
    // A text that is not hexadecimal raises a standard exception and changes nothing.
    void SetHexString(std::wstring_view hex);
    // Returns the offset of the new bytes.
    std::size_t Append(const std::uint8_t* bytes, std::size_t count);

    static void ReverseBytes(std::uint8_t* bytes, std::size_t count);

private:
    std::vector<std::uint8_t> m_bytes;
    ByteOrder m_order = ByteOrder::AsGiven;
};
