/*
 * Resolves file names against the folder of this library's own module and tests paths, counting a
 * path whose attributes cannot be read as absent.
 */
#include "dtmcore/DataFiles.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "platform/ModulePath.h"

std::wstring GetModuleFolder()
{
    return GetModuleDirectory(ThisModule());
}

std::wstring DataFile::PathOf(std::wstring_view name)
{
    return GetModuleFolder().append(name);
}

bool DataFile::Exists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
