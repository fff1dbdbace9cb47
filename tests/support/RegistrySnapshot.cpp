/*
 * Flattens a registry tree into a set of text lines, so that two states can be compared as sets.
 * AddSubkeys walks down recursively and AddValues adds the values of each key it could open. A
 * test takes a snapshot, does its work and asks RegistryChangesSince for the difference.
 */
#include "tests/support/RegistrySnapshot.h"

#include "platform/Handle.h"

#include <algorithm>
#include <iterator>

namespace test {
namespace {

constexpr DWORD kNameLength = 256;
constexpr DWORD kTextLength = 2048;

void AddValues(HKEY key, const std::wstring& path, RegistryLines& lines)
{
    for (DWORD index = 0;; ++index) {
        wchar_t name[kNameLength] = {};
        // One character longer than the size passed in, and zeroed, because the registry may hold
        // a string without its terminator.
        wchar_t text[kTextLength + 1] = {};
        DWORD nameLength = kNameLength;
        DWORD size = kTextLength * sizeof(wchar_t);
        DWORD type = REG_NONE;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
            ERROR_NO_MORE_ITEMS)
            return;
        // Data of other types is shown as "?", so a changed number goes unnoticed while an added
        // or removed value is seen.
        lines.insert(path + L':' + name + L'=' + (type == REG_SZ ? text : L"?"));
    }
}

void AddSubkeys(HKEY key, const std::wstring& prefix, RegistryLines& lines)
{
    wchar_t name[kNameLength];
    for (DWORD index = 0; RegEnumKeyW(key, index, name, kNameLength) == ERROR_SUCCESS; ++index) {
        const std::wstring path = prefix + name;
        // Added before the key is opened, so a key that denies access is still listed.
        lines.insert(path);

        HKEY opened = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &opened) != ERROR_SUCCESS)
            continue;
        const UniqueRegistryKey subkey(opened);
        AddValues(subkey.get(), path, lines);
        AddSubkeys(subkey.get(), path + L'\\', lines);
    }
}

} // namespace

RegistryLines SnapshotRegistry(HKEY root)
{
    RegistryLines lines;
    AddSubkeys(root, {}, lines);
    return lines;
}

RegistryLines Without(const RegistryLines& lines, const RegistryLines& others)
{
    RegistryLines difference;
    // Both inputs must be sorted alike.
    std::ranges::set_difference(lines, others, std::inserter(difference, difference.end()));
    return difference;
}

RegistryLines RegistryChangesSince(const RegistryLines& before)
{
    const RegistryLines now = SnapshotRegistry();
    RegistryLines changes;
    // A changed text shows up twice, as "+K:v=new" and "-K:v=old".
    for (const std::wstring& line : Without(now, before))
        changes.insert(L'+' + line);
    for (const std::wstring& line : Without(before, now))
        changes.insert(L'-' + line);
    return changes;
}

} // namespace test
