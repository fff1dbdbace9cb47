#include "platform/com/ModuleLock.h"

#include <atomic>

namespace com {
namespace {

constinit std::atomic<long> g_lockCount = 0;

} // namespace

long ModuleLock::Count() noexcept
{
    return g_lockCount;
}

void ModuleLock::Lock() noexcept
{
    ++g_lockCount;
}

void ModuleLock::Unlock() noexcept
{
    --g_lockCount;
}

} // namespace com
