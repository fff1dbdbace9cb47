/*
 * Carries out the exports of an in-process COM server from its constant ServerInfo. A server may
 * also have proxy code, which is asked before the server's own lock count and classes, but
 * registered after them. Registering and unregistering run through InSystemLocale, which also
 * turns exceptions into result codes.
 */
#include "platform/com/Module.h"

#include "platform/com/ClassFactory.h"
#include "platform/ScopeExit.h"

namespace com {
namespace {

// What is registered must not depend on the language of whoever installs it.
template <class Work>
HRESULT InSystemLocale(Work work) noexcept
{
    // The present locale is captured before the next line changes it, and is put back even when
    // the work fails.
    const ScopeExit restore([previous = GetThreadLocale()] { SetThreadLocale(previous); });
    SetThreadLocale(LOCALE_SYSTEM_DEFAULT);
    return Guard(work);
}

} // namespace

BOOL Module::DllMain(HINSTANCE instance, DWORD reason, void* reserved) const noexcept
{
    // Without proxy code there is nothing to set up, and loading succeeds.
    return !m_server.proxyStub || m_server.proxyStub->dllMain(instance, reason, reserved);
}

HRESULT Module::CanUnloadNow() const noexcept
{
    if (m_server.proxyStub) {
        // Both sides have to agree: an answer other than S_OK from the proxy code is returned as
        // it is, before the lock count is looked at.
        if (const HRESULT answer = m_server.proxyStub->canUnloadNow(); answer != S_OK)
            return answer;
    }
    return ModuleLock::Count() == 0 ? S_OK : S_FALSE;
}

HRESULT Module::GetClassObject(REFCLSID clsid, REFIID iid, void** out) const noexcept
{
    if (!out)
        return E_POINTER;
    // A refusal by the proxy code is not final, as the class may be one of the server's own in the
    // table below.
    if (m_server.proxyStub && m_server.proxyStub->getClassObject(clsid, iid, out) == S_OK)
        return S_OK;

    *out = nullptr;
    for (const ClassInfo& info : m_server.classes) {
        // The factory is made anew for each request. Guard catches what making it may throw, such
        // as a lack of memory.
        if (info.clsid == clsid)
            return Guard([&] { return Make<ClassFactory>(info.create)->QueryInterface(iid, out); });
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Module::RegisterServer(RegistrationScope scope) const noexcept
{
    return InSystemLocale([&] {
        // The proxy code is registered last, and only if the Registrar has not thrown.
        Registrar(m_server, scope).Register();
        if (m_server.proxyStub)
            Check(m_server.proxyStub->registerServer());
    });
}

HRESULT Module::UnregisterServer(RegistrationScope scope) const noexcept
{
    return InSystemLocale([&] {
        Registrar(m_server, scope).Unregister();
        if (m_server.proxyStub) {
            // The type library took the interfaces' keys with it, and the proxy code fails on a key that is missing.
            Check(m_server.proxyStub->registerServer());
            // Comes after the call that restores the keys, and is skipped if that call fails.
            Check(m_server.proxyStub->unregisterServer());
        }
    });
}

HRESULT Module::GetGlobalInterfaceTable(IGlobalInterfaceTable** table) noexcept
{
    if (!table)
        return E_POINTER;
    // COM hands out a reference to the table, which the caller has to release.
    return CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_IGlobalInterfaceTable,
                            reinterpret_cast<void**>(table));
}

} // namespace com
