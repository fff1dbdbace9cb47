#pragma once

#include <windows.h>

namespace Threading {

// A lock that its holding thread may take again. Hold it through CAutoLock.
class CCriticalSection final
{
public:
    CCriticalSection() { InitializeCriticalSection(&m_section); }
    ~CCriticalSection() { DeleteCriticalSection(&m_section); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Const, so that const operations can lock without a mutable member.
    CRITICAL_SECTION* Get() const { return &m_section; }

private:
    mutable CRITICAL_SECTION m_section;
};

} // namespace Threading

// Holds a critical section to the end of the scope, or until Unlock.
class CAutoLock final
{
public:
    [[nodiscard]] explicit CAutoLock(CRITICAL_SECTION* section) : m_section(section)
    {
        EnterCriticalSection(m_section);
    }
    [[nodiscard]] explicit CAutoLock(const Threading::CCriticalSection& section) : CAutoLock(section.Get()) {}
    ~CAutoLock() { Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

    void Unlock()
    {
        if (m_section) {
            LeaveCriticalSection(m_section);
            m_section = nullptr;
        }
    }

private:
    CRITICAL_SECTION* m_section;
};
