#pragma once

#include "platform/Handle.h"

#include <windows.h>

namespace Threading {

// A Win32 event. Its handle is null when the event could not be created.
class CEvent final
{
public:
    static constexpr bool kManualReset = true;
    static constexpr bool kAutoReset = false;

    explicit CEvent(bool manualReset, bool signalled = false, const wchar_t* name = nullptr)
        : m_handle(CreateEventW(nullptr, manualReset, signalled, name))
    {}

    bool Set() { return SetEvent(GetHandle()) != FALSE; }
    bool Reset() { return ResetEvent(GetHandle()) != FALSE; }
    HANDLE GetHandle() const { return m_handle.get(); }

private:
    UniqueHandle m_handle;
};

} // namespace Threading
