#include "tools/loop/Imports.h"

#include <cstddef>

namespace loop {

std::vector<ImportedFunction> ImportsOf(HMODULE module)
{
    const auto at = [&](std::uintptr_t offset) -> void* { return reinterpret_cast<std::byte*>(module) + offset; };
    const auto* headers = static_cast<IMAGE_NT_HEADERS*>(at(static_cast<IMAGE_DOS_HEADER*>(at(0))->e_lfanew));
    const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    std::vector<ImportedFunction> imports;
    for (auto* library = static_cast<IMAGE_IMPORT_DESCRIPTOR*>(at(table)); table && library->Name; ++library) {
        if (!library->OriginalFirstThunk)
            continue;
        const std::string libraryName = static_cast<char*>(at(library->Name));
        auto* slot = static_cast<void**>(at(library->FirstThunk));
        auto* entry = static_cast<IMAGE_THUNK_DATA*>(at(library->OriginalFirstThunk));
        for (; entry->u1.AddressOfData; ++entry, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal))
                continue;
            const auto* name = static_cast<char*>(at(entry->u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name)));
            imports.push_back({libraryName, name, slot});
        }
    }
    return imports;
}

bool Overwrite(void** slot, void* function)
{
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
        return false;
    *slot = function;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return true;
}

} // namespace loop
