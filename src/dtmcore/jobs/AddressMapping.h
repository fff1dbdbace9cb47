#pragma once

#include "driver/LongAddress.h"
#include "dtmbaselibrary/foundation/CriticalSection.h"

#include <map>
#include <string>
#include <vector>

// The device behind each communication reference. Without its entry, a connection cannot reach the line. Any thread.
class CAddressMapping
{
public:
    void Set(const std::wstring& reference, const LongAddress& address);
    // Throws a standard exception for an absent reference.
    LongAddress Lookup(const std::wstring& reference) const;
    void Erase(const std::wstring& reference);
    void Clear();
    // In ascending order.
    std::vector<std::wstring> KeysForAddress(const LongAddress& address) const;

private:
    Threading::CCriticalSection m_lock;
    std::map<std::wstring, LongAddress> m_addresses;
};
