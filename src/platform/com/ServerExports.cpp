#include "platform/com/Module.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved)
{
    return com::GetModule().DllMain(instance, reason, reserved);
}

STDAPI DllCanUnloadNow()
{
    return com::GetModule().CanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    return com::GetModule().GetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer()
{
    return com::GetModule().RegisterServer();
}

STDAPI DllUnregisterServer()
{
    return com::GetModule().UnregisterServer();
}
