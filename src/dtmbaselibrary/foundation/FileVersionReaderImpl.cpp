/*
 * Every way of opening ends in OpenFile, which loads one file's version resource into m_block and
 * keeps a query prefix for its first translation. A class id becomes a path through the registry,
 * a module through its file name. The getters look up a named text under that prefix, so they
 * answer for the last open only if it succeeded.
 */
#include "dtmbaselibrary/foundation/FileVersionReaderImpl.h"

#include "platform/Handle.h"
#include "platform/ModulePath.h"

#include <objbase.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <new>

namespace {

// Laid directly over the resource's bytes, so the order and the 16-bit size of the members must
// stay.
struct Translation
{
    WORD language;
    WORD codePage;
};

// Tried in this order, so an in-process server wins over a local one of the same generation.
constexpr const wchar_t* kServerKeys[] = {L"InprocServer32", L"LocalServer32", L"InprocServer", L"LocalServer"};

// The default value, as it stands, of the first server key that the class has.
std::wstring ServerPath(REFCLSID clsid)
{
    wchar_t id[40]{};
    if (StringFromGUID2(clsid, id, std::size(id)) == 0)
        return {};

    for (const wchar_t* server : kServerKeys) {
        HKEY opened = nullptr;
        const std::wstring name = std::wstring(L"CLSID\\") + id + L'\\' + server;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
            continue;

        const UniqueRegistryKey key(opened);
        wchar_t path[MAX_PATH + 1]{}; // the stored value need not be terminated
        DWORD size = MAX_PATH * sizeof(wchar_t);
        const LSTATUS read = RegQueryValueExW(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
        // The first key that opens decides. If its default value cannot be read, or does not fit
        // the buffer, the result is empty and the later keys are not tried.
        return read == ERROR_SUCCESS ? path : L"";
    }
    return {};
}

} // namespace

bool CFileVersionReaderImpl::OpenForCLSID(REFCLSID clsid)
{
    return OpenFile(ServerPath(clsid));
}

bool CFileVersionReaderImpl::OpenForModule(HMODULE module)
{
    return OpenFile(ModuleFileName(module));
}

bool CFileVersionReaderImpl::OpenFile(const std::wstring& path)
{
    // Cleared first, so that after a failed open the getters give empty texts instead of those of
    // the previous file.
    m_block.clear();
    const DWORD size = path.empty() ? 0 : GetFileVersionInfoSizeW(path.c_str(), nullptr);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return false;

    void* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translations, &length) ||
        length < sizeof(Translation))
        return false;

    const Translation& first = *static_cast<const Translation*>(translations);
    wchar_t prefix[32]{};
    // Language 0x0409 with code page 0x04b0 gives "\StringFileInfo\040904b0\"; the zero padding is
    // part of the block's name.
    std::swprintf(prefix, std::size(prefix), L"\\StringFileInfo\\%04x%04x\\", first.language, first.codePage);
    m_queryPrefix = prefix;
    // Stored last: a filled m_block means that m_queryPrefix belongs to it.
    m_block = std::move(block);
    return true;
}

std::wstring CFileVersionReaderImpl::GetFileVersion() const
{
    return GetVersion(L"FileVersion");
}

std::wstring CFileVersionReaderImpl::GetProductVersion() const
{
    return GetVersion(L"ProductVersion");
}

std::wstring CFileVersionReaderImpl::GetProductName() const
{
    return GetValue(L"ProductName");
}

std::wstring CFileVersionReaderImpl::GetValue(const wchar_t* name) const
{
    void* value = nullptr;
    UINT length = 0;
    if (m_block.empty() || !VerQueryValueW(m_block.data(), (m_queryPrefix + name).c_str(), &value, &length))
        return {};

    const auto* text = static_cast<const wchar_t*>(value);
    // The text ends at the first null or after length characters, whichever comes first, so a
    // terminator counted in length is not copied.
    return {text, std::find(text, text + length, L'\0')};
}

std::wstring CFileVersionReaderImpl::GetVersion(const wchar_t* name) const
{
    std::wstring version = GetValue(name);
    // Only the commas change: "1, 2, 0, 5" becomes "1. 2. 0. 5", with its spaces kept.
    std::replace(version.begin(), version.end(), L',', L'.');
    return version;
}

std::unique_ptr<CFileVersionReader> CreateFileVersionReader()
{
    return std::unique_ptr<CFileVersionReader>(new (std::nothrow) CFileVersionReaderImpl);
}
