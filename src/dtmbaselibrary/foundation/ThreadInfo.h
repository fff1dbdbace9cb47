#pragma once

#include <windows.h>

namespace Threading {

// The handle and id of a thread. A plain record: whoever started the thread calls Close.
struct ThreadInfo
{
    ThreadInfo() = default;
    ThreadInfo(HANDLE threadHandle, DWORD threadId) : handle(threadHandle), id(threadId) {}

    bool IsValid() const { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

    void Close()
    {
        if (IsValid()) {
            CloseHandle(handle);
            *this = {};
        }
    }

    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD id = 0;
};

} // namespace Threading
