#include "tools/loop/SimulatedPort.h"

#include <algorithm>
#include <atomic>

namespace loop {
namespace {

using namespace std::chrono_literals;

// What the system leaves in OVERLAPPED::Internal, where GetOverlappedResult reads it.
constexpr DWORD kStatusSuccess = 0;
constexpr DWORD kStatusCancelled = 0xC0000120;
constexpr DWORD kStatusDeviceGone = 0xC000009D;

// Like a real driver, the port ends a cancelled operation some time after it was asked to.
constexpr auto kCancelDelay = 20ms;

Clock::time_point Deadline(DWORD multiplier, DWORD constant, DWORD size)
{
    if (multiplier == 0 && constant == 0)
        return Clock::time_point::max();
    return Clock::now() + 1ms * multiplier * size + 1ms * constant;
}

void Signal(OVERLAPPED& operation, DWORD status, DWORD count)
{
    // The structure may be gone as soon as its status is set.
    const HANDLE event = operation.hEvent;
    operation.InternalHigh = count;
    std::atomic_ref(operation.Internal) = status;
    if (event)
        SetEvent(event);
}

DWORD CompleteAtOnce(DWORD transferred, DWORD* count, OVERLAPPED* operation)
{
    if (count)
        *count = transferred;
    if (operation)
        Signal(*operation, kStatusSuccess, transferred);
    return ERROR_SUCCESS;
}

} // namespace

DWORD SimulatedPort::Pending::Start(OVERLAPPED* started, void* target, DWORD targetSize, Clock::time_point end)
{
    if (!started || operation)
        return ERROR_INVALID_PARAMETER;
    *this = {started, target, targetSize, 0, end, kStatusSuccess};
    operation->Internal = STATUS_PENDING;
    if (operation->hEvent)
        ResetEvent(operation->hEvent);
    return ERROR_IO_PENDING;
}

void SimulatedPort::Pending::Complete(DWORD status)
{
    if (operation)
        Signal(*operation, status, count);
    *this = {};
}

template <class Action>
DWORD SimulatedPort::WhilePresent(Action action)
{
    const std::lock_guard lock(m_lock);
    if (m_modem == ModemState::Removed)
        return ERROR_DEVICE_NOT_CONNECTED;
    if constexpr (std::is_void_v<decltype(action())>) {
        action();
        return ERROR_SUCCESS;
    } else {
        return action();
    }
}

template <class Action>
void SimulatedPort::TellLine(Action action)
{
    const std::lock_guard lock(m_lineLock);
    if (m_line)
        action(*m_line);
}

void SimulatedPort::Connect(Line* line)
{
    const std::lock_guard lock(m_lineLock);
    m_line = line;
}

void SimulatedPort::SetModem(ModemState modem)
{
    const std::lock_guard lock(m_lock);
    m_modem = modem;
    if (modem == ModemState::Removed)
        CompleteAll(kStatusDeviceGone);
}

PortStatus SimulatedPort::Status() const
{
    const std::lock_guard lock(m_lock);
    PortStatus status = m_status;
    status.readPending = m_read.operation != nullptr;
    return status;
}

void SimulatedPort::Receive(const Bytes& bytes)
{
    const std::lock_guard lock(m_lock);
    if (!m_open || m_modem != ModemState::PluggedIn || bytes.empty())
        return;
    m_input.insert(m_input.end(), bytes.begin(), bytes.end());

    if (m_read.operation) {
        m_read.count += TakeInput(static_cast<std::uint8_t*>(m_read.buffer) + m_read.count, m_read.size - m_read.count);
        if (m_read.count == m_read.size)
            m_read.Complete(kStatusSuccess);
    }

    const bool flagged = std::ranges::count(bytes, static_cast<std::uint8_t>(m_status.state.EvtChar)) > 0;
    const DWORD events = m_eventMask & (EV_RXCHAR | (flagged ? EV_RXFLAG : 0));
    if (m_eventWait.operation && events != 0) {
        *static_cast<DWORD*>(m_eventWait.buffer) = events;
        m_eventWait.Complete(kStatusSuccess);
    }
}

Clock::time_point SimulatedPort::Expire(Clock::time_point now)
{
    const std::lock_guard lock(m_lock);
    for (Pending* pending : {&m_read, &m_write, &m_eventWait}) {
        if (pending->deadline <= now)
            pending->Complete(pending->statusAtDeadline);
    }
    return std::min({m_read.deadline, m_write.deadline, m_eventWait.deadline});
}

DWORD SimulatedPort::Open(DWORD, HANDLE& handle)
{
    const std::lock_guard lock(m_lock);
    if (m_modem == ModemState::Removed)
        return ERROR_FILE_NOT_FOUND;
    // Any real handle will do: no other can have its value meanwhile, and a leak shows like that of a real port.
    handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!handle)
        return GetLastError();
    m_open = true;
    m_status = {};
    m_eventMask = 0;
    return ERROR_SUCCESS;
}

DWORD SimulatedPort::Close(HANDLE handle)
{
    const std::lock_guard lock(m_lock);
    CompleteAll(kStatusCancelled);
    m_input.clear();
    m_open = false;
    return Port::Close(handle);
}

DWORD SimulatedPort::Read(HANDLE, void* buffer, DWORD size, DWORD* count, OVERLAPPED* operation)
{
    const DWORD result = WhilePresent([&] {
        const COMMTIMEOUTS& timeouts = m_status.timeouts;
        if (m_input.size() >= size || timeouts.ReadIntervalTimeout == MAXDWORD)
            return CompleteAtOnce(TakeInput(buffer, size), count, operation);
        const DWORD started =
            m_read.Start(operation, buffer, size,
                         Deadline(timeouts.ReadTotalTimeoutMultiplier, timeouts.ReadTotalTimeoutConstant, size));
        if (started == ERROR_IO_PENDING)
            m_read.count = TakeInput(buffer, size);
        return started;
    });
    if (result == ERROR_IO_PENDING)
        TellLine([](Line& line) { line.OnNewDeadline(); });
    return result;
}

// As on a real port, a write ends when the bytes are taken, long before they have left.
DWORD SimulatedPort::Write(HANDLE, const void* bytes, DWORD size, DWORD* count, OVERLAPPED* operation)
{
    bool reachesModem = false;
    bool modulated = false;
    const DWORD result = WhilePresent([&] {
        reachesModem = m_modem == ModemState::PluggedIn;
        modulated = Modulates();
        if (reachesModem || !m_status.state.fOutxDsrFlow)
            return CompleteAtOnce(size, count, operation);
        const COMMTIMEOUTS& timeouts = m_status.timeouts;
        return m_write.Start(operation, nullptr, size,
                             Deadline(timeouts.WriteTotalTimeoutMultiplier, timeouts.WriteTotalTimeoutConstant, size));
    });

    const auto* first = static_cast<const std::uint8_t*>(bytes);
    TellLine([&](Line& line) { reachesModem ? line.OnSent({first, first + size}, modulated) : line.OnNewDeadline(); });
    return result;
}

DWORD SimulatedPort::WaitEvent(HANDLE, DWORD* events, OVERLAPPED* operation)
{
    return WhilePresent([&] { return m_eventWait.Start(operation, events, sizeof *events, Clock::time_point::max()); });
}

DWORD SimulatedPort::Cancel(HANDLE, OVERLAPPED* operation)
{
    const DWORD result = WhilePresent([&] {
        for (Pending* pending : {&m_read, &m_write, &m_eventWait}) {
            if (pending->operation && (!operation || operation == pending->operation)) {
                pending->deadline = Clock::now() + kCancelDelay;
                pending->statusAtDeadline = kStatusCancelled;
            }
        }
    });
    TellLine([](Line& line) { line.OnNewDeadline(); });
    return result;
}

DWORD SimulatedPort::Purge(HANDLE, DWORD flags)
{
    return WhilePresent([&] {
        if (flags & PURGE_RXABORT)
            m_read.Complete(kStatusCancelled);
        if (flags & PURGE_TXABORT)
            m_write.Complete(kStatusCancelled);
        if (flags & PURGE_RXCLEAR)
            m_input.clear();
    });
}

DWORD SimulatedPort::ClearError(HANDLE, DWORD* errors, COMSTAT* status)
{
    return WhilePresent([&] {
        if (errors)
            *errors = 0;
        if (status) {
            *status = {};
            status->cbInQue = static_cast<DWORD>(m_input.size());
        }
    });
}

// The sizes are a recommendation, and the product must cope with a queue that holds more.
DWORD SimulatedPort::SetQueues(HANDLE, DWORD, DWORD)
{
    return WhilePresent([] {});
}

DWORD SimulatedPort::SetMask(HANDLE, DWORD events)
{
    return WhilePresent([&] { m_eventMask = events; });
}

DWORD SimulatedPort::GetState(HANDLE, DCB* state)
{
    return WhilePresent([&] { *state = m_status.state; });
}

DWORD SimulatedPort::SetState(HANDLE, DCB* state)
{
    return WhilePresent([&] {
        m_status.state = *state;
        m_status.dtr = state->fDtrControl != DTR_CONTROL_DISABLE;
        SetRts(state->fRtsControl == RTS_CONTROL_ENABLE || state->fRtsControl == RTS_CONTROL_HANDSHAKE);
    });
}

DWORD SimulatedPort::GetTimeouts(HANDLE, COMMTIMEOUTS* timeouts)
{
    return WhilePresent([&] { *timeouts = m_status.timeouts; });
}

DWORD SimulatedPort::SetTimeouts(HANDLE, COMMTIMEOUTS* timeouts)
{
    return WhilePresent([&] { m_status.timeouts = *timeouts; });
}

DWORD SimulatedPort::GetModemStatus(HANDLE, DWORD* status)
{
    return WhilePresent([&] { *status = m_modem == ModemState::PluggedIn ? MS_DSR_ON : 0; });
}

DWORD SimulatedPort::Escape(HANDLE, DWORD function)
{
    return WhilePresent([&] {
        if (function == SETDTR || function == CLRDTR)
            m_status.dtr = function == SETDTR;
        if (function == SETRTS || function == CLRRTS)
            SetRts(function == SETRTS);
    });
}

DWORD SimulatedPort::TakeInput(void* buffer, DWORD size)
{
    const auto count = static_cast<DWORD>(std::min<std::size_t>(size, m_input.size()));
    std::copy_n(m_input.begin(), count, static_cast<std::uint8_t*>(buffer));
    m_input.erase(m_input.begin(), m_input.begin() + count);
    return count;
}

void SimulatedPort::CompleteAll(DWORD status)
{
    for (Pending* pending : {&m_read, &m_write, &m_eventWait})
        pending->Complete(status);
}

void SimulatedPort::SetRts(bool on)
{
    if (on && !m_status.rts)
        m_rtsRaised = Clock::now();
    if (!on && m_status.rts)
        m_status.lastRtsPulse = Clock::now() - m_rtsRaised;
    m_status.rts = on;
}

bool SimulatedPort::Modulates() const
{
    const DCB& state = m_status.state;
    const bool hartFormat =
        state.BaudRate == CBR_1200 && state.ByteSize == 8 && state.Parity == ODDPARITY && state.StopBits == ONESTOPBIT;
    return hartFormat && m_status.dtr && (m_status.rts || state.fRtsControl == RTS_CONTROL_TOGGLE);
}

} // namespace loop
