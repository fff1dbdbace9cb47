#include "uiframework/SystemFunctions.h"

#include "platform/Handle.h"

std::wstring ReadRegistryString(HKEY root, const wchar_t* subkey, const wchar_t* valueName)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, subkey, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return {};
    const UniqueRegistryKey key(opened);

    // The last character is kept back: the registry does not promise a terminator.
    wchar_t text[256] = {};
    DWORD size = sizeof text - sizeof(wchar_t);
    if (RegQueryValueExW(key.get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    return text;
}
