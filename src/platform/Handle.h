#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// A deleter that hands its handle to the given Win32 function.
template <auto Close>
struct CloseWith
{
    void operator()(auto handle) const noexcept { Close(handle); }
};

// The owner of a handle that is null when there is none: Unique<HICON, DestroyIcon>.
template <class Handle, auto Close>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, CloseWith<Close>>;

using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueLibrary = Unique<HMODULE, FreeLibrary>;
using UniqueRegistryKey = Unique<HKEY, RegCloseKey>;

// For CreateFileW and its kin, which report a failure as INVALID_HANDLE_VALUE.
inline UniqueHandle AdoptFileHandle(HANDLE handle) noexcept
{
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// An export as the function that it is, or null: FindExport<HRESULT WINAPI()>(library, "DllRegisterServer").
template <class Function>
Function* FindExport(HMODULE library, const char* name) noexcept
{
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}
