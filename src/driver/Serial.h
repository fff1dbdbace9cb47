#pragma once

#include "platform/Handle.h"

#include <string>
#include <windows.h>

namespace driver {

// One Win32 communications port. A failing system call throws serial_io_exception, and so does any use of a closed
// port. Reads, writes and event waits share one event and belong to one thread at a time; the others may come from any.
class CSerial
{
public:
    enum class Handshake
    {
        None = 0,
        Hardware = 1,
        Software = 2,
        HartModem = 3, // DTR powers the modem, RTS keys it while bytes go out, and they go only while it shows DSR
    };

    enum class ReadMode
    {
        NonBlocking = 0,
        Blocking = 1,
    };

    virtual ~CSerial() = default;

    // The result tells whether the system had a default configuration for the device and took it.
    virtual bool Open(const std::wstring& device, DWORD inQueue, DWORD outQueue, bool overlapped);
    virtual bool Close();
    bool IsOpen() const { return m_port != nullptr; }

    virtual void Setup(DWORD baudRate, BYTE dataBits, BYTE parity, BYTE stopBits);
    virtual void SetEventChar(char character, bool adjustMask);
    virtual void SetMask(DWORD eventMask);
    virtual void SetupHandshaking(Handshake mode);
    virtual void SetupReadTimeouts(ReadMode mode);
    void SetTimeouts(DWORD readInterval, DWORD readMultiplier, DWORD readConstant, DWORD writeMultiplier,
                     DWORD writeConstant);

    virtual DWORD GetBaudrate() const;
    virtual BYTE GetDataBits() const;
    virtual BYTE GetParity() const;
    virtual BYTE GetStopBits() const;
    virtual Handshake GetHandshaking() const;
    virtual DWORD GetEventMask() const;
    virtual char GetEventChar() const;

    // With the caller's own structure these three only start the operation. Without, they wait for it, and after the
    // time-out cancel it and throw; the count then tells how far it came. The counts may be null.
    virtual void WaitEvent(OVERLAPPED* overlapped, DWORD timeout);
    virtual void Write(const void* bytes, DWORD count, DWORD* written, OVERLAPPED* overlapped, DWORD timeout);
    virtual void Read(void* buffer, DWORD count, DWORD* read, OVERLAPPED* overlapped, DWORD timeout);
    // The events that ended the last WaitEvent.
    DWORD GetEventResult() const { return m_eventResult; }
    void CancelIo();

    void Purge(DWORD flags);
    void ClearError(DWORD* errors, COMSTAT* status);
    DWORD GetModemStatus() const;
    bool GetDSR() const;
    // False when the system refuses.
    bool SetDTR(bool on) noexcept;
    bool SetRTS(bool on) noexcept;

    DCB GetState() const;
    void SetState(DCB state);
    COMMTIMEOUTS GetTimeouts() const;
    void SetTimeouts(COMMTIMEOUTS timeouts);

private:
    HANDLE Port() const;
    bool ApplyDefaultConfiguration(const std::wstring& device);
    template <class Start>
    void RunOperation(DWORD* count, OVERLAPPED* overlapped, DWORD timeout, Start start);
    void AwaitOperation(OVERLAPPED& operation, DWORD& count, DWORD timeout);

    UniqueHandle m_port;
    UniqueHandle m_ioEvent;
    DWORD m_eventResult = 0;
    DWORD m_eventMask = 0;
    bool m_overlapped = true;
};

} // namespace driver
