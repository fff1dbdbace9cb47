#pragma once

#include "platform/com/Ptr.h"
#include "platform/ScopeExit.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/Wait.h"
#include "tools/frame/Registration.h"

namespace test {

// Runs a command line to its end and gives the exit status.
int RunProgram(std::wstring command);

// Runs the system's own regsvr32 on a DLL of the product, silently, and gives its exit status. L"/u" unregisters.
int Regsvr32(std::wstring_view fileName, std::wstring_view option = {});

com::Ptr<IGlobalInterfaceTable> GlobalInterfaceTable();

// Hands the object through the global interface table to another apartment, where the work gets a com::Ptr to it.
template <class Interface>
void UseFromOtherApartment(Interface* object, const auto& work)
{
    const com::Ptr<IGlobalInterfaceTable> table = GlobalInterfaceTable();
    DWORD cookie = 0;
    com::Check(table->RegisterInterfaceInGlobal(object, __uuidof(Interface), &cookie));
    const ScopeExit revoke([&] { table->RevokeInterfaceFromGlobal(cookie); });

    RunInOtherApartment([&] {
        com::Ptr<Interface> proxy;
        com::Check(table->GetInterfaceFromGlobal(cookie, __uuidof(Interface), proxy.PutVoid()));
        work(proxy);
    });
}

} // namespace test
