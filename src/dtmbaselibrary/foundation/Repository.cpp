#include "dtmbaselibrary/foundation/Repository.h"

#include "dtmbaselibrary/foundation/StreamWrapper.h"

#include <stdexcept>

void CRepository::SetItem(const std::wstring& name, const VARIANT& value)
{
    m_items.insert_or_assign(name, com::Variant(value));
    m_dirty = true;
}

com::Variant CRepository::GetItem(const std::wstring& name) const
{
    const auto found = m_items.find(name);
    if (found == m_items.end())
        throw std::runtime_error("CRepository: Item not found");
    return found->second;
}

void CRepository::Save(CStreamWrapper& stream) const
{
    stream.WriteDWORD(static_cast<std::uint32_t>(m_items.size()));
    for (const auto& [name, value] : m_items) {
        stream.WriteString(name);
        stream.WriteVariant(value);
    }
}

void CRepository::Load(CStreamWrapper& stream)
{
    std::map<std::wstring, com::Variant> items;
    for (std::uint32_t left = stream.ReadDWORD(); left != 0; --left) {
        const std::wstring name = stream.ReadString();
        items.insert_or_assign(name, stream.ReadVariant());
    }

    // Merging takes over only the names that the stream did not have.
    items.merge(m_items);
    m_items = std::move(items);
    m_dirty = false;
}
