/*
 * Registers the type library and the product's DLLs, which are looked for beside the file that
 * ModuleFileName names. The DLLs do their own registration, through the exports that CallExport
 * loads and runs.
 */
#include "tools/frame/Registration.h"

#include "platform/com/Ptr.h"
#include "platform/Handle.h"
#include "platform/ModulePath.h"

namespace frame {
namespace {

void CallExport(std::wstring_view fileName, const char* name)
{
    // Must outlive the call below, since its release unloads the DLL's code.
    const UniqueLibrary server(LoadLibraryW(ServerPath(fileName).c_str()));
    auto* function = server ? FindExport<HRESULT WINAPI()>(server.get(), name) : nullptr;
    com::Check(function ? function() : HRESULT_FROM_WIN32(GetLastError()));
}

} // namespace

// A throw leaves the static uninitialised, so the next call tries again.
void RegisterFdtTypeLibrary()
{
    // Once, since another thread may be reading the keys by the second time.
    [[maybe_unused]] static const HRESULT registered = [] {
        // Not const, since RegisterTypeLib takes a writable string.
        std::wstring path = ServerPath(L"FdtStandIn.tlb");
        com::Ptr<ITypeLib> library;
        com::Check(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()));
        return com::Check(RegisterTypeLib(library.Get(), path.data(), nullptr));
    }();
}

std::filesystem::path ServerPath(std::wstring_view fileName)
{
    return std::filesystem::path(ModuleFileName()).replace_filename(fileName);
}

void RegisterServer(std::wstring_view fileName)
{
    CallExport(fileName, "DllRegisterServer");
}

void UnregisterServer(std::wstring_view fileName)
{
    CallExport(fileName, "DllUnregisterServer");
}

} // namespace frame
