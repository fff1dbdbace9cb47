#pragma once

#include "platform/com/Guid.h"
#include "platform/com/Object.h"

#include <optional>
#include <span>

// What an in-process server consists of, as constant data. Its class factories and its registry keys follow from this.
namespace com {

// What the registry says of an ActiveX control beyond its class.
struct ControlInfo
{
    int toolboxBitmap;
    DWORD miscStatus;
};

struct ClassInfo
{
    CLSID clsid;
    CreateFunction create;
    const wchar_t* description;
    // Both null for a class that is created by its CLSID only.
    const wchar_t* progId = nullptr;
    const wchar_t* versionedProgId = nullptr;
    std::span<const GUID> categories = {};
    std::optional<ControlInfo> control = {};
};

// The entry points of proxy/stub code that is merged into the server.
struct ProxyStub
{
    BOOL(WINAPI* dllMain)(HINSTANCE, DWORD, void*);
    HRESULT(WINAPI* getClassObject)(REFCLSID, REFIID, void**);
    HRESULT(WINAPI* canUnloadNow)();
    HRESULT(WINAPI* registerServer)();
    HRESULT(WINAPI* unregisterServer)();
};

struct ServerInfo
{
    // The AppID's name, such as "QS_Quelcore". Null for a server without an AppID.
    const wchar_t* name = nullptr;
    GUID appId = {};
    // The library that describes the classes.
    GUID libid = {};
    // The TYPELIB resources, numbered from 1.
    int typeLibraryCount = 1;
    std::span<const ClassInfo> classes = {};
    const ProxyStub* proxyStub = nullptr;
};

} // namespace com
