/*
 * Loads the icons of a resource library into a map when the first user arrives, and frees map and
 * library when the last one leaves. The count of users decides both, and lookups read only the
 * map.
 */
#include "uiframework/IconCache.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "platform/ModulePath.h"
#include "platform/window/Gdi.h"

#include <map>

namespace {

constexpr wchar_t kLibraryName[] = L"Harbrixres.dll";
constexpr int kFirstIcon = 1;
constexpr int kLastIcon = 37;
constexpr int kIconSize = 16;

int g_users = 0;
HMODULE g_library = nullptr;
std::map<IconId, win::UniqueIcon> g_icons;

HMODULE OpenAsData(const std::wstring& path)
{
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

} // namespace

bool LoadResourceLibrary()
{
    if (g_library != nullptr)
        return false;
    g_library = OpenAsData(CombinePath(GetModuleDirectory(ThisModule()), kLibraryName));
    // Without a folder in the name, the search order of Windows decides.
    if (g_library == nullptr)
        g_library = OpenAsData(kLibraryName);
    return g_library != nullptr;
}

void AcquireIconCache()
{
    if (++g_users != 1 || !LoadResourceLibrary())
        return;
    for (int id = kFirstIcon; id <= kLastIcon; ++id) {
        // A failed load stores a null icon, which GetResourceIcon then returns.
        g_icons[static_cast<IconId>(id)].reset(static_cast<HICON>(
            LoadImageW(g_library, MAKEINTRESOURCEW(id), IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR)));
    }
}

void ReleaseIconCache()
{
    if (--g_users > 0)
        return;
    // One release too many takes the count to -1; back at 0, the next acquisition counts as the
    // first again.
    g_users = 0;
    g_icons.clear();
    // A raw handle, because a static owner would free a library while this one is being unloaded.
    if (g_library != nullptr) {
        FreeLibrary(g_library);
        g_library = nullptr;
    }
}

HICON GetResourceIcon(IconId id)
{
    const auto found = g_icons.find(id);
    return found != g_icons.end() ? found->second.get() : nullptr;
}
