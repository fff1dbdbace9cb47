/*
 * Finds the module that contains this code and the path of a module's file. The address of the
 * linker's __ImageBase serves as the module handle.
 */
#include "platform/ModulePath.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

HMODULE ThisModule() noexcept
{
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::wstring ModuleFileName(HMODULE module)
{
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(path.size() * 2)) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path reports the full buffer size, so the buffer is doubled and the call
        // repeated. A failure reports 0 and ends the loop with an empty text.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
    }
}
