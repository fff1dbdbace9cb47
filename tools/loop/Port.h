#pragma once

#include "platform/Handle.h"

// The system's own function, whatever has become of this module's import of it.
#define LOOP_SYSTEM(function) (::loop::FindSystemFunction<decltype(::function)>(#function))

namespace loop {

template <class Function>
Function* FindSystemFunction(const char* name)
{
    return FindExport<Function>(GetModuleHandleW(L"kernel32.dll"), name);
}

// Where the serial calls on one COM port end up. Each method stands for the Win32 function of a like name and
// returns its error code. As it is, the class passes them on to the system. Any thread.
class Port
{
public:
    virtual ~Port() = default;

    // A port is open once at a time; the redirection sees to that.
    virtual DWORD Open(DWORD flags, HANDLE& handle);
    virtual DWORD Close(HANDLE handle);
    virtual DWORD Read(HANDLE handle, void* buffer, DWORD size, DWORD* count, OVERLAPPED* operation);
    virtual DWORD Write(HANDLE handle, const void* bytes, DWORD size, DWORD* count, OVERLAPPED* operation);
    virtual DWORD WaitEvent(HANDLE handle, DWORD* events, OVERLAPPED* operation);
    virtual DWORD Cancel(HANDLE handle, OVERLAPPED* operation);
    virtual DWORD CancelOwn(HANDLE handle);
    virtual DWORD Purge(HANDLE handle, DWORD flags);
    virtual DWORD ClearError(HANDLE handle, DWORD* errors, COMSTAT* status);
    virtual DWORD SetQueues(HANDLE handle, DWORD input, DWORD output);
    virtual DWORD SetMask(HANDLE handle, DWORD events);
    virtual DWORD GetState(HANDLE handle, DCB* state);
    virtual DWORD SetState(HANDLE handle, DCB* state);
    virtual DWORD GetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts);
    virtual DWORD SetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts);
    virtual DWORD GetModemStatus(HANDLE handle, DWORD* status);
    virtual DWORD Escape(HANDLE handle, DWORD function);

    DWORD SetConfig(HANDLE handle, COMMCONFIG* config, DWORD) { return SetState(handle, &config->dcb); }
};

// 9600 baud, 8 data bits, no parity: not what HART needs.
DCB DefaultPortState();

} // namespace loop
