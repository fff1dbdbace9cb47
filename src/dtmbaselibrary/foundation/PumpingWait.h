#pragma once

// Waits for threads that own windows or a single-threaded apartment. Paint, timer, posted and COM messages
// keep flowing, keyboard and mouse input is dropped, and WM_QUIT is kept for the thread's own loop.
// Anything may run inside them, so the caller keeps alive what it goes on to use.

#include <windows.h>

// Dispatches what is queued and returns.
void PumpMessages();

// The result of a wait for these handles, or WAIT_TIMEOUT.
DWORD WaitForObjectsPumping(DWORD count, const HANDLE* handles, bool waitAll, DWORD timeoutMs);

// True when the handle was signalled in time.
bool WaitForSingleObjectPumping(HANDLE handle, DWORD timeoutMs);

// The address of a handle would silently pass for a handle.
bool WaitForSingleObjectPumping(HANDLE* handle, DWORD timeoutMs) = delete;
