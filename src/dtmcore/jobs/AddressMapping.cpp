/*
 * Maps communication references to device addresses under one lock, which each method takes for
 * its whole access to the map.
 */
#include "dtmcore/jobs/AddressMapping.h"

#include <stdexcept>

void CAddressMapping::Set(const std::wstring& reference, const LongAddress& address)
{
    const CAutoLock lock(m_lock);
    // A second call for the same reference replaces its address.
    m_addresses[reference] = address;
}

LongAddress CAddressMapping::Lookup(const std::wstring& reference) const
{
    const CAutoLock lock(m_lock);
    const auto found = m_addresses.find(reference);
    if (found == m_addresses.end())
        throw std::runtime_error("Mapping not found");
    // Returned by value, and copied while the lock is still held, so a later Erase cannot affect
    // the caller.
    return found->second;
}

void CAddressMapping::Erase(const std::wstring& reference)
{
    const CAutoLock lock(m_lock);
    m_addresses.erase(reference);
}

void CAddressMapping::Clear()
{
    const CAutoLock lock(m_lock);
    m_addresses.clear();
}

std::vector<std::wstring> CAddressMapping::KeysForAddress(const LongAddress& address) const
{
    std::vector<std::wstring> references;
    const CAutoLock lock(m_lock);
    for (const auto& [reference, mapped] : m_addresses) {
        // Several references may share one device, hence a list.
        if (mapped == address)
            references.push_back(reference);
    }
    return references;
}
