#pragma once

#include <filesystem>
#include <string_view>

// Prepares the registry of a Wine prefix of the rig's own. Every function throws when it fails.
namespace frame {

// Registers the stand-in for the FDT type library, as the installation of a frame application would. Nothing can
// marshal an FDT interface, or call one by name, without it. A Container does this itself.
void RegisterFdtTypeLibrary();

// Where the build puts that DLL of the product.
std::filesystem::path ServerPath(std::wstring_view fileName);

// Calls DllRegisterServer of that DLL of the product, as in RegisterServer(L"Quelbridge.dll").
void RegisterServer(std::wstring_view fileName);
void UnregisterServer(std::wstring_view fileName);

} // namespace frame
