#include "dtmbaselibrary/foundation/BinaryData.h"

#include "dtmbaselibrary/foundation/Conversions.h"

#include <algorithm>

std::wstring CBinaryData::GetHexString() const
{
    return CConversions::BytesToHexString(GetBytes());
}

void CBinaryData::Reserve(std::size_t capacity)
{
    m_bytes.reserve(capacity);
}

void CBinaryData::Clear()
{
    m_bytes = std::vector<std::uint8_t>();
}

void CBinaryData::WriteAt(const std::uint8_t* bytes, std::size_t count, std::size_t offset)
{
    m_bytes.resize(std::max(m_bytes.size(), offset + count));
    std::copy_n(bytes, count, m_bytes.data() + offset);
}

void CBinaryData::SetData(const std::uint8_t* bytes, std::size_t count)
{
    if (!bytes || count == 0)
        Clear();
    else
        m_bytes.assign(bytes, bytes + count);
}

void CBinaryData::SetHexString(std::wstring_view hex)
{
    const std::vector<std::uint8_t> bytes = CConversions::to_byte_array(hex);
    SetData(bytes.data(), bytes.size());
}

std::size_t CBinaryData::Append(const std::uint8_t* bytes, std::size_t count)
{
    const std::size_t offset = m_bytes.size();
    WriteAt(bytes, count, offset);
    if (m_order == ByteOrder::Reversed)
        ReverseBytes(m_bytes.data() + offset, count);
    return offset;
}

void CBinaryData::ReverseBytes(std::uint8_t* bytes, std::size_t count)
{
    std::reverse(bytes, bytes + count);
}
