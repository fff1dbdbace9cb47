#pragma once

#include "tools/loop/Frame.h"
#include "tools/loop/Port.h"

#include <chrono>
#include <deque>
#include <mutex>

namespace loop {

using Clock = std::chrono::steady_clock;

enum class ModemState
{
    PluggedIn,
    Unplugged, // the port works, but DSR is off and no byte gets through
    Removed,   // as with a USB modem that is pulled: every call on the port fails
};

// How the product has set the port up.
struct PortStatus
{
    DCB state = DefaultPortState();
    COMMTIMEOUTS timeouts{};
    bool dtr = false;
    bool rts = false;
    Clock::duration lastRtsPulse{}; // how long RTS was on when it was last switched off
    bool readPending = false;
};

// A serial port with a HART modem on it. Any thread. Reads and event waits must be overlapped.
class SimulatedPort : public Port
{
public:
    // The far side of the modem. It is called without the port's lock.
    class Line
    {
    public:
        // Not modulated: the modem lacks power or its carrier, or the port is not set to HART's character format.
        virtual void OnSent(const Bytes& bytes, bool modulated) = 0;
        // Expire has something new to wait for.
        virtual void OnNewDeadline() = 0;

    protected:
        ~Line() = default;
    };

    // After connecting null, the former line is no longer called.
    void Connect(Line* line);
    void SetModem(ModemState modem);
    PortStatus Status() const;
    void Receive(const Bytes& bytes);
    // Ends the operations whose time is up, and tells when to call again.
    Clock::time_point Expire(Clock::time_point now);

    DWORD Open(DWORD flags, HANDLE& handle) override;
    DWORD Close(HANDLE handle) override;
    DWORD Read(HANDLE, void* buffer, DWORD size, DWORD* count, OVERLAPPED* operation) override;
    DWORD Write(HANDLE, const void* bytes, DWORD size, DWORD* count, OVERLAPPED* operation) override;
    DWORD WaitEvent(HANDLE, DWORD* events, OVERLAPPED* operation) override;
    DWORD Cancel(HANDLE, OVERLAPPED* operation) override;
    DWORD CancelOwn(HANDLE handle) override { return Cancel(handle, nullptr); }
    DWORD Purge(HANDLE, DWORD flags) override;
    DWORD ClearError(HANDLE, DWORD* errors, COMSTAT* status) override;
    DWORD SetQueues(HANDLE, DWORD input, DWORD output) override;
    DWORD SetMask(HANDLE, DWORD events) override;
    DWORD GetState(HANDLE, DCB* state) override;
    DWORD SetState(HANDLE, DCB* state) override;
    DWORD GetTimeouts(HANDLE, COMMTIMEOUTS* timeouts) override;
    DWORD SetTimeouts(HANDLE, COMMTIMEOUTS* timeouts) override;
    DWORD GetModemStatus(HANDLE, DWORD* status) override;
    DWORD Escape(HANDLE, DWORD function) override;

private:
    // An overlapped operation that has not ended yet.
    struct Pending
    {
        OVERLAPPED* operation = nullptr;
        void* buffer = nullptr;
        DWORD size = 0;
        DWORD count = 0;
        Clock::time_point deadline = Clock::time_point::max();
        DWORD statusAtDeadline = 0;

        DWORD Start(OVERLAPPED* started, void* target, DWORD targetSize, Clock::time_point end);
        void Complete(DWORD status);
    };

    template <class Action>
    DWORD WhilePresent(Action action);
    template <class Action>
    void TellLine(Action action);
    DWORD TakeInput(void* buffer, DWORD size);
    void CompleteAll(DWORD status);
    void SetRts(bool on);
    bool Modulates() const;

    std::mutex m_lineLock; // held while the line is called
    Line* m_line = nullptr;

    mutable std::mutex m_lock;
    ModemState m_modem = ModemState::PluggedIn;
    bool m_open = false;
    PortStatus m_status;
    Clock::time_point m_rtsRaised;
    DWORD m_eventMask = 0;
    std::deque<std::uint8_t> m_input;
    Pending m_read;
    Pending m_write;
    Pending m_eventWait;
};

} // namespace loop
