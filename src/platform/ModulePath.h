#pragma once

#include <windows.h>

#include <string>

// The DLL or program that this code is linked into.
HMODULE ThisModule() noexcept;

// The full path of a module's file; empty when there is no such module. Null means the process's program.
std::wstring ModuleFileName(HMODULE module = ThisModule());
