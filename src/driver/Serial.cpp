#include "driver/Serial.h"

#include "driver/SerialIoException.h"

namespace driver {
namespace {

struct FlowControl
{
    CSerial::Handshake mode;
    bool ctsFlow;
    bool dsrFlow;
    BYTE dtrControl;
    bool xonXoff;
    BYTE rtsControl;
};

constexpr FlowControl kFlowControls[] = {
    {CSerial::Handshake::None, false, false, DTR_CONTROL_DISABLE, false, RTS_CONTROL_DISABLE},
    {CSerial::Handshake::Hardware, true, true, DTR_CONTROL_HANDSHAKE, false, RTS_CONTROL_HANDSHAKE},
    {CSerial::Handshake::Software, false, false, DTR_CONTROL_DISABLE, true, RTS_CONTROL_DISABLE},
    {CSerial::Handshake::HartModem, false, true, DTR_CONTROL_ENABLE, false, RTS_CONTROL_TOGGLE},
};

[[noreturn]] void ThrowLastError(SerialError error)
{
    throw serial_io_exception(error, static_cast<long>(GetLastError()));
}

void Check(BOOL succeeded)
{
    if (!succeeded)
        ThrowLastError(SerialError::PortAccess);
}

SerialError OpenError(DWORD windowsError)
{
    switch (windowsError) {
    case ERROR_FILE_NOT_FOUND:
        return SerialError::NotPresent;
    case ERROR_ACCESS_DENIED:
        return SerialError::AccessDenied;
    default:
        return SerialError::PortAccess;
    }
}

} // namespace

bool CSerial::Open(const std::wstring& device, DWORD inQueue, DWORD outQueue, bool overlapped)
{
    Close();
    m_overlapped = overlapped;
    const HANDLE port = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    overlapped ? FILE_FLAG_OVERLAPPED : FILE_FLAG_NO_BUFFERING, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        ThrowLastError(OpenError(GetLastError()));
    m_port.reset(port);

    try {
        if (overlapped) {
            m_ioEvent.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
            if (!m_ioEvent)
                ThrowLastError(SerialError::Synchronization);
        }
        if (inQueue != 0 || outQueue != 0)
            Check(SetupComm(port, inQueue, outQueue));
        SetupReadTimeouts(ReadMode::NonBlocking);
    } catch (...) {
        Close();
        throw;
    }
    return ApplyDefaultConfiguration(device);
}

bool CSerial::ApplyDefaultConfiguration(const std::wstring& device)
{
    COMMCONFIG configuration{};
    DWORD size = configuration.dwSize = sizeof configuration;
    return GetDefaultCommConfigW(device.c_str(), &configuration, &size) && SetCommConfig(Port(), &configuration, size);
}

bool CSerial::Close()
{
    m_ioEvent.reset();
    m_eventMask = 0;
    return !IsOpen() || CloseHandle(m_port.release());
}

HANDLE CSerial::Port() const
{
    if (!IsOpen())
        throw serial_io_exception(SerialError::NotOpen);
    return m_port.get();
}

void CSerial::Setup(DWORD baudRate, BYTE dataBits, BYTE parity, BYTE stopBits)
{
    DCB state = GetState();
    state.BaudRate = baudRate;
    state.ByteSize = dataBits;
    state.Parity = parity;
    state.StopBits = stopBits;
    state.fParity = parity != NOPARITY;
    // A port keeps these from the program that had it last. They would drop or replace bytes, or fail a read on the
    // garbled character with which a carrier sets in.
    state.fNull = state.fErrorChar = state.fAbortOnError = FALSE;
    SetState(state);
}

void CSerial::SetEventChar(char character, bool adjustMask)
{
    DCB state = GetState();
    state.EvtChar = character;
    SetState(state);
    if (adjustMask)
        SetMask(m_eventMask | EV_RXFLAG);
}

void CSerial::SetMask(DWORD eventMask)
{
    Check(SetCommMask(Port(), eventMask));
    m_eventMask = eventMask;
}

void CSerial::SetupHandshaking(Handshake mode)
{
    DCB state = GetState();
    for (const FlowControl& flow : kFlowControls) {
        if (flow.mode != mode)
            continue;
        state.fOutxCtsFlow = flow.ctsFlow;
        state.fOutxDsrFlow = flow.dsrFlow;
        state.fDtrControl = flow.dtrControl;
        state.fOutX = state.fInX = flow.xonXoff;
        state.fRtsControl = flow.rtsControl;
    }
    if (mode == Handshake::HartModem)
        state.fDsrSensitivity = FALSE;
    SetState(state);
}

void CSerial::SetupReadTimeouts(ReadMode mode)
{
    COMMTIMEOUTS timeouts = GetTimeouts();
    if (mode != ReadMode::NonBlocking && mode != ReadMode::Blocking)
        throw serial_io_exception(SerialError::Unsupported);
    timeouts.ReadIntervalTimeout = mode == ReadMode::NonBlocking ? MAXDWORD : 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    SetTimeouts(timeouts);
}

void CSerial::SetTimeouts(DWORD readInterval, DWORD readMultiplier, DWORD readConstant, DWORD writeMultiplier,
                          DWORD writeConstant)
{
    SetTimeouts({readInterval, readMultiplier, readConstant, writeMultiplier, writeConstant});
}

DWORD CSerial::GetBaudrate() const
{
    return GetState().BaudRate;
}

BYTE CSerial::GetDataBits() const
{
    return GetState().ByteSize;
}

BYTE CSerial::GetParity() const
{
    const DCB state = GetState();
    return state.fParity ? state.Parity : BYTE{NOPARITY};
}

BYTE CSerial::GetStopBits() const
{
    return GetState().StopBits;
}

CSerial::Handshake CSerial::GetHandshaking() const
{
    const DCB state = GetState();
    if (state.fDtrControl == DTR_CONTROL_HANDSHAKE && state.fRtsControl == RTS_CONTROL_HANDSHAKE)
        return Handshake::Hardware;
    return state.fOutX && state.fInX ? Handshake::Software : Handshake::None;
}

DWORD CSerial::GetEventMask() const
{
    Port();
    return m_eventMask;
}

char CSerial::GetEventChar() const
{
    return GetState().EvtChar;
}

template <class Start>
void CSerial::RunOperation(DWORD* count, OVERLAPPED* overlapped, DWORD timeout, Start start)
{
    DWORD ownCount = 0;
    DWORD& transferred = count ? *count : ownCount;
    transferred = 0;
    const HANDLE port = Port();

    if (!m_overlapped) {
        if (overlapped || timeout != INFINITE)
            throw serial_io_exception(SerialError::Unsupported);
        Check(start(port, &transferred, nullptr));
        return;
    }

    OVERLAPPED ownOperation{};
    ownOperation.hEvent = m_ioEvent.get();
    OVERLAPPED* operation = overlapped ? overlapped : &ownOperation;
    if (start(port, &transferred, operation)) {
        if (operation->hEvent)
            SetEvent(operation->hEvent);
        return;
    }
    Check(GetLastError() == ERROR_IO_PENDING);
    if (!overlapped)
        AwaitOperation(ownOperation, transferred, timeout);
}

void CSerial::AwaitOperation(OVERLAPPED& operation, DWORD& count, DWORD timeout)
{
    const DWORD wait = WaitForSingleObject(operation.hEvent, timeout);
    if (wait == WAIT_OBJECT_0) {
        Check(GetOverlappedResult(Port(), &operation, &count, FALSE));
        return;
    }

    // Cancelling only asks. Until the operation has ended, the system may write into the structure and the buffer.
    const DWORD waitError = GetLastError();
    CancelIoEx(Port(), &operation);
    if (GetOverlappedResult(Port(), &operation, &count, TRUE))
        return;
    if (wait == WAIT_TIMEOUT)
        throw serial_io_exception(SerialError::Timeout);
    throw serial_io_exception(SerialError::Synchronization, static_cast<long>(waitError));
}

void CSerial::WaitEvent(OVERLAPPED* overlapped, DWORD timeout)
{
    RunOperation(nullptr, overlapped, timeout, [&](HANDLE port, DWORD*, OVERLAPPED* operation) {
        return WaitCommEvent(port, &m_eventResult, operation);
    });
}

void CSerial::Write(const void* bytes, DWORD count, DWORD* written, OVERLAPPED* overlapped, DWORD timeout)
{
    RunOperation(written, overlapped, timeout, [&](HANDLE port, DWORD* transferred, OVERLAPPED* operation) {
        return WriteFile(port, bytes, count, transferred, operation);
    });
}

void CSerial::Read(void* buffer, DWORD count, DWORD* read, OVERLAPPED* overlapped, DWORD timeout)
{
    RunOperation(read, overlapped, timeout, [&](HANDLE port, DWORD* transferred, OVERLAPPED* operation) {
        return ReadFile(port, buffer, count, transferred, operation);
    });
}

void CSerial::CancelIo()
{
    Check(::CancelIo(Port()));
}

void CSerial::Purge(DWORD flags)
{
    Check(PurgeComm(Port(), flags));
}

void CSerial::ClearError(DWORD* errors, COMSTAT* status)
{
    Check(ClearCommError(Port(), errors, status));
}

DWORD CSerial::GetModemStatus() const
{
    DWORD status = 0;
    Check(GetCommModemStatus(Port(), &status));
    return status;
}

bool CSerial::GetDSR() const
{
    return (GetModemStatus() & MS_DSR_ON) != 0;
}

bool CSerial::SetDTR(bool on) noexcept
{
    return IsOpen() && EscapeCommFunction(m_port.get(), on ? SETDTR : CLRDTR);
}

bool CSerial::SetRTS(bool on) noexcept
{
    return IsOpen() && EscapeCommFunction(m_port.get(), on ? SETRTS : CLRRTS);
}

DCB CSerial::GetState() const
{
    DCB state{};
    state.DCBlength = sizeof state;
    Check(GetCommState(Port(), &state));
    return state;
}

void CSerial::SetState(DCB state)
{
    Check(SetCommState(Port(), &state));
}

COMMTIMEOUTS CSerial::GetTimeouts() const
{
    COMMTIMEOUTS timeouts{};
    Check(GetCommTimeouts(Port(), &timeouts));
    return timeouts;
}

void CSerial::SetTimeouts(COMMTIMEOUTS timeouts)
{
    Check(SetCommTimeouts(Port(), &timeouts));
}

} // namespace driver
