#pragma once

#include "dtmbaselibrary/foundation/GIT.h"

#include <atomic>

// Owns one registration in the global interface table: registers on assignment, revokes on destruction.
// One thread may call Get while another assigns or resets.
template <class Interface>
class GitCookie final
{
public:
    GitCookie() = default;
    explicit GitCookie(Interface* object) { Reset(object); }
    GitCookie(GitCookie&& other) noexcept : m_cookie(other.m_cookie.exchange(0)) {}
    ~GitCookie() { Replace(0); }

    GitCookie& operator=(GitCookie&& other) noexcept
    {
        Replace(other.m_cookie.exchange(0));
        return *this;
    }

    GitCookie& operator=(Interface* object)
    {
        Reset(object);
        return *this;
    }

    // Null only revokes. When the table refuses the new object, this throws and the old one stays.
    void Reset(Interface* object = nullptr)
    {
        Replace(object ? GetGIT()->RegisterInterface(object, __uuidof(Interface)) : 0);
    }

    // The interface for use on the calling thread; null when there is none or it cannot be reached.
    com::Ptr<Interface> Get() const { return GetGIT()->GetInterface<Interface>(m_cookie); }

    DWORD Cookie() const { return m_cookie; }
    explicit operator bool() const { return m_cookie != 0; }

private:
    void Replace(DWORD cookie) noexcept { GetGIT()->RevokeInterface(m_cookie.exchange(cookie)); }

    std::atomic<DWORD> m_cookie = 0;
};
