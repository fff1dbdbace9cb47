/*
 * Joins the parts of paths and URLs, and splits a module's full path into its folder and its base
 * name.
 */
#include "dtmbaselibrary/foundation/Paths.h"

#include "platform/ModulePath.h"

namespace {

std::wstring Join(std::wstring_view head, wchar_t separator, std::wstring_view tail)
{
    std::wstring joined(head);
    // Only the end of the head is looked at: "a\" and "b" give "a\b", as "a" and "b" do.
    if (!joined.ends_with(separator))
        joined += separator;
    return joined.append(tail);
}

std::wstring FullModulePath(HMODULE module)
{
    const std::wstring name = ModuleFileName(module);
    // Without a buffer the call returns the size including the closing null; the second call
    // returns the length without it, so the resize cuts the null off.
    std::wstring path(GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
    path.resize(GetFullPathNameW(name.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr));
    return path;
}

std::size_t FileNameOffset(const std::wstring& path)
{
    const std::size_t separator = path.rfind(L'\\');
    return separator == std::wstring::npos ? 0 : separator + 1;
}

} // namespace

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring CombinePath(std::wstring_view folder, std::wstring_view name)
{
    return Join(folder.empty() ? L"." : folder, L'\\', name);
}

std::wstring CombineUrlPath(std::wstring_view base, std::wstring_view part)
{
    return Join(base, L'/', part);
}

std::wstring GetModuleDirectory(HMODULE module)
{
    const std::wstring path = FullModulePath(module);
    return path.substr(0, FileNameOffset(path));
}

std::wstring GetModuleBaseName(HMODULE module)
{
    const std::wstring path = FullModulePath(module);
    const std::wstring name = path.substr(FileNameOffset(path));
    // Cuts at the last point only: "a.b.dll" gives "a.b". Without a point the whole name stays.
    return name.substr(0, name.rfind(L'.'));
}
