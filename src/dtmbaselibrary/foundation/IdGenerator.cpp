/*
 * Draws ids from an atomic counter and GUID texts from the RPC runtime.
 */
#include "dtmbaselibrary/foundation/IdGenerator.h"

#include "dtmbaselibrary/foundation/Log.h"
#include "platform/Handle.h"

#include <rpc.h>

std::uint32_t CIdGenerator::GetId()
{
    static std::atomic<std::uint32_t> lastId = 0;
    return GetId(lastId);
}

std::uint32_t CIdGenerator::GetId(std::atomic<std::uint32_t>& counter)
{
    // After 0xFFFFFFFF the increment wraps to 0, which is skipped: the second increment gives 1,
    // or more if other threads came between.
    if (const std::uint32_t id = ++counter; id != 0)
        return id;

    LogWarning({}, L"CIdGenerator::GetId", L"Id overflow -> 0");
    return ++counter;
}

std::wstring CIdGenerator::NewGuidString()
{
    UUID uuid{};
    const RPC_STATUS created = UuidCreate(&uuid);
    RPC_WSTR text = nullptr;
    if ((created != RPC_S_OK && created != RPC_S_UUID_LOCAL_ONLY) || UuidToStringW(&uuid, &text) != RPC_S_OK)
        return {};

    // The RPC runtime allocated the text; the owner frees it after the return value has been
    // copied.
    const Unique<RPC_WSTR*, RpcStringFreeW> owner(&text);
    return reinterpret_cast<const wchar_t*>(text);
}
