/*
 * Passes interfaces through the global interface table, whose pointer is fetched on first use and
 * then kept in m_table. Registering yields a cookie, with which another apartment fetches its own
 * reference until the cookie is revoked.
 */
#include "dtmbaselibrary/foundation/GIT.h"

#include "dtmbaselibrary/foundation/BaseException.h"
#include "platform/com/Error.h"

#include <cguid.h>

CGIT* CGIT::GetInstance()
{
    static CGIT instance;
    return &instance;
}

DWORD CGIT::RegisterInterface(IUnknown* object, REFIID iid)
{
    DWORD cookie = 0;
    if (FAILED(Table().RegisterInterfaceInGlobal(object, iid, &cookie)))
        throw CBaseException(L"CGIT::RegisterInterface", ErrorCode::CannotRegisterInterface);
    return cookie;
}

void* CGIT::GetInterface(DWORD cookie, REFIID iid)
{
    com::Ptr<IUnknown> object;
    if (cookie == 0 || FAILED(Table().GetInterfaceFromGlobal(cookie, iid, object.PutVoid())))
        return nullptr;
    return object.Detach();
}

void CGIT::RevokeInterface(DWORD cookie) noexcept
{
    // Reads m_table instead of calling Table(), which may raise and would create a table just to
    // revoke. While the pointer is null, this class has registered nothing, so there is nothing to
    // revoke.
    if (IGlobalInterfaceTable* table = m_table; table && cookie != 0)
        table->RevokeInterfaceFromGlobal(cookie);
}

// The process has one table, so threads that race here all store the same pointer.
IGlobalInterfaceTable& CGIT::Table()
{
    if (!m_table) {
        IGlobalInterfaceTable* table = nullptr;
        if (FAILED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&table))))
            com::Raise(E_POINTER);
        m_table = table;
    }
    return *m_table;
}

CGIT* GetGIT()
{
    return CGIT::GetInstance();
}
