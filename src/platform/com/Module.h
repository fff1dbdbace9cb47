#pragma once

#include "platform/com/Registrar.h"
#include "platform/com/ServerInfo.h"

namespace com {

// An in-process server: what its four exports do. It holds only constant data; the lock count is ModuleLock's.
class Module
{
public:
    explicit constexpr Module(const ServerInfo& server) noexcept : m_server(server) {}

    BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved) const noexcept;
    HRESULT CanUnloadNow() const noexcept;
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) const noexcept;
    HRESULT RegisterServer(RegistrationScope scope = RegistrationScope::Default) const noexcept;
    HRESULT UnregisterServer(RegistrationScope scope = RegistrationScope::Default) const noexcept;

    // The process has one table, which COM keeps. A reference of our own could not be given back at unload.
    static HRESULT GetGlobalInterfaceTable(IGlobalInterfaceTable** table) noexcept;

private:
    const ServerInfo& m_server;
};

// Each server defines this, and is built with plintavo_dll(... COM_SERVER):
//
//     constexpr com::ClassInfo kClasses[] = {{.clsid = ..., .create = com::CreateObject<CCounter>, ...}};
//     constexpr com::ServerInfo kServer{.name = L"QS_Counter", .appId = ..., .libid = ..., .classes = kClasses};
//     const com::Module& com::GetModule() noexcept { static constexpr com::Module module(kServer); return module; }
const Module& GetModule() noexcept;

} // namespace com
