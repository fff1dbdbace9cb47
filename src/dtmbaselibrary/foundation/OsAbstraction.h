#pragma once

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
    using GetLogicalThreadId = HRESULT WINAPI(GUID*);

    GetLogicalThreadId* m_getLogicalThreadId;
};

} // namespace Threading
