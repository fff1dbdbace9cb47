#include "dtmbaselibrary/foundation/OsAbstraction.h"

#include "platform/Handle.h"

#include <stdexcept>

namespace Threading {

const COsAbstraction& COsAbstraction::GetInstance()
{
    static const COsAbstraction instance;
    return instance;
}

// The module imports Ole32.dll, so that is loaded already and there is nothing to free under the loader lock.
COsAbstraction::COsAbstraction()
    : m_getLogicalThreadId(
          FindExport<GetLogicalThreadId>(GetModuleHandleW(L"Ole32.dll"), "CoGetCurrentLogicalThreadId"))
{
    if (!m_getLogicalThreadId)
        throw std::runtime_error("Failed getting procedure address of CoGetCurrentLogicalThreadId!");
}

GUID COsAbstraction::GetCurrentLogicalThreadId() const
{
    GUID id{};
    if (m_getLogicalThreadId(&id) != S_OK)
        throw std::runtime_error("::CoGetCurrentLogicalThreadId failed!");
    return id;
}

} // namespace Threading
