#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace loop {

// A function that a module imports by name, and the slot of its import table through which the module calls it.
struct ImportedFunction
{
    std::string library;
    std::string name;
    void** slot;
};

// Every function that the loaded module imports by name, library by library in the order of its table.
std::vector<ImportedFunction> ImportsOf(HMODULE module);

// Points the slot at another function. False when the slot's page cannot be written.
bool Overwrite(void** slot, void* function);

} // namespace loop
