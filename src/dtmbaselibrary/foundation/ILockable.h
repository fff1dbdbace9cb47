#pragma once

namespace Threading {

class ILockable
{
public:
    virtual ~ILockable() = default;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Holds a lockable, if there is one, to the end of the scope.
class CScopedLock final
{
public:
    [[nodiscard]] explicit CScopedLock(ILockable* lockable) : m_lockable(lockable)
    {
        if (m_lockable)
            m_lockable->Lock();
    }

    ~CScopedLock()
    {
        if (m_lockable)
            m_lockable->Unlock();
    }

    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;

private:
    ILockable* m_lockable;
};

} // namespace Threading
