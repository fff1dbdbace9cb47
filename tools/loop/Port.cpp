#include "tools/loop/Port.h"

namespace loop {
namespace {

DWORD ErrorOf(BOOL succeeded)
{
    return succeeded ? ERROR_SUCCESS : GetLastError();
}

} // namespace

DCB DefaultPortState()
{
    DCB state{};
    state.DCBlength = sizeof state;
    state.BaudRate = CBR_9600;
    state.fBinary = TRUE;
    state.ByteSize = 8;
    state.XonChar = 0x11;
    state.XoffChar = 0x13;
    return state;
}

DWORD Port::Open(DWORD, HANDLE&)
{
    return ERROR_FILE_NOT_FOUND;
}

DWORD Port::Close(HANDLE handle)
{
    return ErrorOf(LOOP_SYSTEM(CloseHandle)(handle));
}

DWORD Port::Read(HANDLE handle, void* buffer, DWORD size, DWORD* count, OVERLAPPED* operation)
{
    return ErrorOf(LOOP_SYSTEM(ReadFile)(handle, buffer, size, count, operation));
}

DWORD Port::Write(HANDLE handle, const void* bytes, DWORD size, DWORD* count, OVERLAPPED* operation)
{
    return ErrorOf(LOOP_SYSTEM(WriteFile)(handle, bytes, size, count, operation));
}

DWORD Port::WaitEvent(HANDLE handle, DWORD* events, OVERLAPPED* operation)
{
    return ErrorOf(LOOP_SYSTEM(WaitCommEvent)(handle, events, operation));
}

DWORD Port::Cancel(HANDLE handle, OVERLAPPED* operation)
{
    return ErrorOf(LOOP_SYSTEM(CancelIoEx)(handle, operation));
}

DWORD Port::CancelOwn(HANDLE handle)
{
    return ErrorOf(LOOP_SYSTEM(CancelIo)(handle));
}

DWORD Port::Purge(HANDLE handle, DWORD flags)
{
    return ErrorOf(LOOP_SYSTEM(PurgeComm)(handle, flags));
}

DWORD Port::ClearError(HANDLE handle, DWORD* errors, COMSTAT* status)
{
    return ErrorOf(LOOP_SYSTEM(ClearCommError)(handle, errors, status));
}

DWORD Port::SetQueues(HANDLE handle, DWORD input, DWORD output)
{
    return ErrorOf(LOOP_SYSTEM(SetupComm)(handle, input, output));
}

DWORD Port::SetMask(HANDLE handle, DWORD events)
{
    return ErrorOf(LOOP_SYSTEM(SetCommMask)(handle, events));
}

DWORD Port::GetState(HANDLE handle, DCB* state)
{
    return ErrorOf(LOOP_SYSTEM(GetCommState)(handle, state));
}

DWORD Port::SetState(HANDLE handle, DCB* state)
{
    return ErrorOf(LOOP_SYSTEM(SetCommState)(handle, state));
}

DWORD Port::GetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts)
{
    return ErrorOf(LOOP_SYSTEM(GetCommTimeouts)(handle, timeouts));
}

DWORD Port::SetTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts)
{
    return ErrorOf(LOOP_SYSTEM(SetCommTimeouts)(handle, timeouts));
}

DWORD Port::GetModemStatus(HANDLE handle, DWORD* status)
{
    return ErrorOf(LOOP_SYSTEM(GetCommModemStatus)(handle, status));
}

DWORD Port::Escape(HANDLE handle, DWORD function)
{
    return ErrorOf(LOOP_SYSTEM(EscapeCommFunction)(handle, function));
}

} // namespace loop
