#pragma once

namespace com {

// While one of these lives, the DLL that made it answers DllCanUnloadNow with S_FALSE. Any thread may use it.
class ModuleLock
{
public:
    ModuleLock() noexcept { Lock(); }
    ModuleLock(const ModuleLock&) noexcept { Lock(); }
    ModuleLock& operator=(const ModuleLock&) noexcept = default;
    ~ModuleLock() { Unlock(); }

    static long Count() noexcept;

    // For IClassFactory::LockServer, whose locks belong to the client.
    static void Lock() noexcept;
    static void Unlock() noexcept;
};

} // namespace com
