#pragma once

#include <windows.h>

namespace com {

struct TypeLibraryId
{
    GUID libid;
    WORD major;
    WORD minor;
};

} // namespace com
