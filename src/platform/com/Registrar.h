#pragma once

#include "platform/com/ServerInfo.h"

#include <string>
#include <vector>

namespace com {

enum class RegistrationScope
{
    // HKEY_CLASSES_ROOT: the machine's classes, unless the process has redirected that key.
    Default,
    CurrentUser,
};

// Writes and removes the registry keys and type libraries of the server that it is linked into.
// The first failure is raised and ends the operation.
class Registrar
{
public:
    Registrar(const ServerInfo& server, RegistrationScope scope);

    void Register() const;
    void Unregister() const;

private:
    struct Entry
    {
        std::wstring path;
        std::optional<std::wstring> text = {};
        const wchar_t* valueName = nullptr;
    };

    // A key that belongs to the server with everything below it. The entries' paths are relative to it.
    struct OwnedKey
    {
        std::wstring path;
        std::vector<Entry> entries;
    };

    std::vector<OwnedKey> AppIdKeys() const;
    std::vector<OwnedKey> ClassKeys(const ClassInfo& info) const;
    OwnedKey ClsidKey(const ClassInfo& info) const;

    void Write(const std::vector<OwnedKey>& keys) const;
    void Remove(const std::vector<OwnedKey>& keys) const;
    void RegisterTypeLibrary(int resource) const;
    void UnregisterTypeLibrary(int resource) const;
    std::wstring TypeLibraryPath(int resource) const;

    const ServerInfo& m_server;
    const bool m_perUser;
    const HKEY m_root;
    const std::wstring m_classesPath;
    const std::wstring m_modulePath;
};

} // namespace com
