#pragma once

#include "platform/com/ServerInfo.h"

// The proxy/stub code that plintavo_merge_proxy_stub adds to a DLL: {.proxyStub = &kMergedProxyStub}.

extern "C" {
BOOL WINAPI PrxDllMain(HINSTANCE instance, DWORD reason, void* reserved);
HRESULT WINAPI PrxDllGetClassObject(REFCLSID clsid, REFIID iid, void** out);
HRESULT WINAPI PrxDllCanUnloadNow();
HRESULT WINAPI PrxDllRegisterServer();
HRESULT WINAPI PrxDllUnregisterServer();
}

inline constexpr com::ProxyStub kMergedProxyStub{PrxDllMain, PrxDllGetClassObject, PrxDllCanUnloadNow,
                                                 PrxDllRegisterServer, PrxDllUnregisterServer};
