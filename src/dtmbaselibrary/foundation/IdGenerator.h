#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Ids that are unique within the module, and GUID texts. Any thread may call it.
class CIdGenerator final
{
public:
    // 1, 2, ..., 0xFFFFFFFF, 1, ...: never 0.
    static std::uint32_t GetId();
    // The same sequence from a counter that holds the last id handed out.
    static std::uint32_t GetId(std::atomic<std::uint32_t>& counter);

    // 36 characters, lower case, without braces; empty when no GUID can be made.
    static std::wstring NewGuidString();
};
