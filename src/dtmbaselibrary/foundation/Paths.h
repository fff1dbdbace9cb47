#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// A folder counts as existing.
bool FileExists(const std::wstring& path);

// Joined with one backslash; an empty folder stands for ".".
std::wstring CombinePath(std::wstring_view folder, std::wstring_view name);

// Joined with one slash.
std::wstring CombineUrlPath(std::wstring_view base, std::wstring_view part);

// The folder of a module's file, ending in a backslash. Null stands for the executable of the process.
std::wstring GetModuleDirectory(HMODULE module);

// The name of a module's file without folder and extension.
std::wstring GetModuleBaseName(HMODULE module);
