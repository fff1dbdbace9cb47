#include "platform/com/Registrar.h"

#include "platform/Handle.h"
#include "platform/ModulePath.h"

namespace com {
namespace {

void CheckRegistry(LSTATUS status)
{
    Check(HRESULT_FROM_WIN32(status));
}

Ptr<ITypeLib> LoadTypeLibrary(const std::wstring& path)
{
    Ptr<ITypeLib> library;
    Check(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()));
    return library;
}

TLIBATTR AttributesOf(ITypeLib& library)
{
    TLIBATTR* borrowed = nullptr;
    Check(library.GetLibAttr(&borrowed));
    const TLIBATTR attributes = *borrowed;
    library.ReleaseTLibAttr(borrowed);
    return attributes;
}

// The per-user form of a type-library function where the system has one, else the function itself.
template <class Function>
Function* PerUserForm(const char* name, Function* machineWide)
{
    Function* perUser = FindExport<Function>(GetModuleHandleW(L"oleaut32.dll"), name);
    return perUser ? perUser : machineWide;
}

} // namespace

Registrar::Registrar(const ServerInfo& server, RegistrationScope scope)
    : m_server(server), m_perUser(scope == RegistrationScope::CurrentUser),
      m_root(m_perUser ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT),
      m_classesPath(m_perUser ? L"Software\\Classes\\" : L""), m_modulePath(ModuleFileName())
{}

void Registrar::Register() const
{
    Write(AppIdKeys());
    for (const ClassInfo& info : m_server.classes)
        Write(ClassKeys(info));
    for (int resource = 1; resource <= m_server.typeLibraryCount; ++resource)
        RegisterTypeLibrary(resource);
}

void Registrar::Unregister() const
{
    for (const ClassInfo& info : m_server.classes)
        Remove(ClassKeys(info));
    for (int resource = m_server.typeLibraryCount; resource >= 1; --resource)
        UnregisterTypeLibrary(resource);
    Remove(AppIdKeys());
}

std::vector<Registrar::OwnedKey> Registrar::AppIdKeys() const
{
    if (!m_server.name)
        return {};
    const std::wstring name = m_server.name;
    const std::wstring appId = ToString(m_server.appId);
    return {
        {L"AppID\\" + appId, {{L"", name}}},
        {L"AppID\\" + name + L".DLL", {{L"", appId, L"AppID"}}},
    };
}

std::vector<Registrar::OwnedKey> Registrar::ClassKeys(const ClassInfo& info) const
{
    if (!info.progId)
        return {ClsidKey(info)};
    const std::wstring clsid = ToString(info.clsid);
    return {
        {info.versionedProgId, {{L"", info.description}, {L"CLSID", clsid}}},
        {info.progId, {{L"", info.description}, {L"CLSID", clsid}, {L"CurVer", info.versionedProgId}}},
        ClsidKey(info),
    };
}

Registrar::OwnedKey Registrar::ClsidKey(const ClassInfo& info) const
{
    std::vector<Entry> entries = {
        {L"", info.description},
        {L"Programmable"},
        {L"InprocServer32", m_modulePath},
        {L"InprocServer32", L"Apartment", L"ThreadingModel"},
        {L"TypeLib", ToString(m_server.libid)},
    };
    if (m_server.name)
        entries.push_back({L"", ToString(m_server.appId), L"AppID"});
    if (info.progId) {
        entries.push_back({L"ProgID", info.versionedProgId});
        entries.push_back({L"VersionIndependentProgID", info.progId});
    }
    for (const GUID& category : info.categories)
        entries.push_back({L"Implemented Categories\\" + ToString(category)});
    if (info.control) {
        entries.push_back({L"Control"});
        entries.push_back({L"ToolboxBitmap32", m_modulePath + L", " + std::to_wstring(info.control->toolboxBitmap)});
        entries.push_back({L"MiscStatus", L"0"});
        entries.push_back({L"MiscStatus\\1", std::to_wstring(info.control->miscStatus)});
        entries.push_back({L"Version", L"1.0"});
    }
    return {L"CLSID\\" + ToString(info.clsid), std::move(entries)};
}

void Registrar::Write(const std::vector<OwnedKey>& keys) const
{
    // Nothing of an earlier registration may stay among the new entries.
    Remove(keys);

    for (const OwnedKey& owned : keys) {
        for (const Entry& entry : owned.entries) {
            const std::wstring path = m_classesPath + owned.path + (entry.path.empty() ? L"" : L"\\") + entry.path;
            HKEY created = nullptr;
            CheckRegistry(RegCreateKeyExW(m_root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                          nullptr, &created, nullptr));
            const UniqueRegistryKey key(created);
            if (!entry.text)
                continue;
            const auto size = static_cast<DWORD>((entry.text->size() + 1) * sizeof(wchar_t));
            CheckRegistry(RegSetValueExW(key.get(), entry.valueName, 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(entry.text->c_str()), size));
        }
    }
}

void Registrar::Remove(const std::vector<OwnedKey>& keys) const
{
    for (const OwnedKey& owned : keys) {
        const LSTATUS status = RegDeleteTreeW(m_root, (m_classesPath + owned.path).c_str());
        if (status != ERROR_FILE_NOT_FOUND)
            CheckRegistry(status);
    }
}

void Registrar::RegisterTypeLibrary(int resource) const
{
    std::wstring path = TypeLibraryPath(resource);
    const auto registerLibrary = m_perUser ? PerUserForm("RegisterTypeLibForUser", RegisterTypeLib) : RegisterTypeLib;
    Check(registerLibrary(LoadTypeLibrary(path).Get(), path.data(), nullptr));
}

void Registrar::UnregisterTypeLibrary(int resource) const
{
    const TLIBATTR id = AttributesOf(*LoadTypeLibrary(TypeLibraryPath(resource)));
    const auto unregister = m_perUser ? PerUserForm("UnRegisterTypeLibForUser", UnRegisterTypeLib) : UnRegisterTypeLib;
    Check(unregister(id.guid, id.wMajorVerNum, id.wMinorVerNum, id.lcid, id.syskind));
}

std::wstring Registrar::TypeLibraryPath(int resource) const
{
    return resource == 1 ? m_modulePath : m_modulePath + L'\\' + std::to_wstring(resource);
}

} // namespace com
