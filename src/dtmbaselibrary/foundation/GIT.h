#pragma once

#include "platform/com/Ptr.h"

#include <objbase.h>

#include <atomic>

// The COM global interface table, through which interfaces pass from one apartment to another.
// Any thread that has entered an apartment may call it. Most code holds a GitCookie instead.
class CGIT final
{
public:
    static CGIT* GetInstance();

    // Raises CannotRegisterInterface when the table refuses.
    [[nodiscard]] DWORD RegisterInterface(IUnknown* object, REFIID iid);

    // A new reference for the calling thread; null for cookie 0 and when the table refuses.
    [[nodiscard]] void* GetInterface(DWORD cookie, REFIID iid);

    template <class Interface>
    com::Ptr<Interface> GetInterface(DWORD cookie)
    {
        return com::Ptr<Interface>::Adopt(static_cast<Interface*>(GetInterface(cookie, __uuidof(Interface))));
    }

    void RevokeInterface(DWORD cookie) noexcept;

private:
    IGlobalInterfaceTable& Table();

    // Never released: the table belongs to the process, and COM must not be called while the DLL unloads.
    std::atomic<IGlobalInterfaceTable*> m_table = nullptr;
};

CGIT* GetGIT();
