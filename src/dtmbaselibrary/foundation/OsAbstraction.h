#pragma once

#include "platform/Handle.h"

#include <windows.h>

namespace Threading {

// The services of the system that are looked up at run time. Any thread may call it.
class COsAbstraction final
{
public:
    static const COsAbstraction& GetInstance();

    COsAbstraction();

    GUID GetCurrentLogicalThreadId() const;

private:
    using GetLogicalThreadId = HRESULT(WINAPI*)(GUID*);

    UniqueLibrary m_ole32;
    GetLogicalThreadId m_getLogicalThreadId = nullptr;
};

} // namespace Threading
