#pragma once

#include <windows.h>

#include <set>
#include <string>

namespace test {

// One line for each key ("AppID\X") and each value ("AppID\X:name=text"; the default value has the empty name).
using RegistryLines = std::set<std::wstring>;

// Everything below a key, with paths relative to it.
RegistryLines SnapshotRegistry(HKEY root = HKEY_CLASSES_ROOT);

// The lines of the first snapshot that the second lacks.
RegistryLines Without(const RegistryLines& lines, const RegistryLines& others);

// The lines that have come to HKEY_CLASSES_ROOT ("+line") or gone from it ("-line") since that snapshot.
RegistryLines RegistryChangesSince(const RegistryLines& before);

} // namespace test
