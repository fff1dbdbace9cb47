#pragma once

#include <windows.h>

#include <string>

// Empty for a missing key or value, and for a value of more than 510 bytes.
std::wstring ReadRegistryString(HKEY root, const wchar_t* subkey, const wchar_t* valueName);
