#include "driver/HartCommunicator.h"

#include "driver/Quelwire.h"
#include "platform/ComPortList.h"
#include "platform/ScopeExit.h"

#include <algorithm>
#include <process.h>
#include <stdexcept>
#include <utility>

namespace driver {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr DWORD kQueueSize = 2048;
constexpr BYTE kDataBits = 8;
constexpr PortTimeouts kTimeoutsWithoutHandshake{0, 30, 500, 30, 500};
constexpr std::uint8_t kReadUniqueIdentifier = 0;

// A modem may make one more character of the fading carrier after a frame. Taken for the start of the next frame, it
// would cost every gap between burst frames.
constexpr std::size_t kDribbleBytes = 1;

constexpr DWORD kPurgeInput = PURGE_RXABORT | PURGE_RXCLEAR;
constexpr DWORD kPurgeOutput = PURGE_TXABORT | PURGE_TXCLEAR;

void SleepUntil(Clock::time_point end)
{
    // Sleep may return up to a clock tick early.
    for (auto now = Clock::now(); now < end; now = Clock::now())
        Sleep(static_cast<DWORD>(std::chrono::ceil<milliseconds>(end - now).count()));
}

UniqueHandle Created(HANDLE handle)
{
    if (!handle)
        throw serial_io_exception(SerialError::Synchronization, static_cast<long>(GetLastError()));
    return UniqueHandle(handle);
}

void KeepLibraryLoaded()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&kTimeoutsWithoutHandshake), &module);
}

} // namespace

CHartCommunicator::Waits CHartCommunicator::CurrentWaits() const
{
    constexpr Waits kNormal{.io = 3000, .reply = 4000};
    constexpr Waits kScanning{.io = 1000, .reply = 3000};
    return m_scanning ? kScanning : kNormal;
}

void CHartCommunicator::Open(const CSettings& settings, IHARTDriverCallBack* callback)
{
    if (m_port.IsOpen())
        return;
    m_settings = settings;
    m_callback = callback;
    try {
        if (m_settings.GetAccess() == Access::Handshake)
            OpenWithHandshake();
        else
            OpenWithoutHandshake();
        StartReaderThread();
    } catch (...) {
        Close();
        throw;
    }
}

void CHartCommunicator::OpenPort(CSerial::Handshake handshake, const PortTimeouts& timeouts)
{
    // The name comes from a project, and behind the device prefix any other would reach a file, a pipe or a share.
    if (!IsComPortName(m_settings.GetPort()))
        throw serial_io_exception(SerialError::NotPresent);
    m_port.Open(L"\\\\.\\" + m_settings.GetPort(), kQueueSize, kQueueSize, true);
    m_port.Setup(kBaudRate, kDataBits, ODDPARITY, ONESTOPBIT);
    m_port.SetupHandshaking(handshake);
    m_port.SetTimeouts(timeouts.readInterval, timeouts.readMultiplier, timeouts.readConstant, timeouts.writeMultiplier,
                       timeouts.writeConstant);
}

void CHartCommunicator::OpenWithHandshake()
{
    OpenPort(CSerial::Handshake::HartModem, m_settings.GetHandshakeTimeouts());
    if (!m_port.GetDSR())
        throw std::runtime_error("DSR Signal is 0, mainly reason is that the HART modem is not plugged in.");
}

void CHartCommunicator::OpenWithoutHandshake()
{
    OpenPort(CSerial::Handshake::None, kTimeoutsWithoutHandshake);
    m_port.SetDTR(true);
}

void CHartCommunicator::StartReaderThread()
{
    m_requestEvent = Created(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    m_replyEvent = Created(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    m_stopEvent = Created(CreateEventW(nullptr, TRUE, FALSE, nullptr));

    auto share = std::make_unique<std::shared_ptr<CHartCommunicator>>(shared_from_this());
    m_readerThread =
        Created(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ReaderEntry, share.get(), 0, nullptr)));
    share.release();
}

bool CHartCommunicator::StopReaderThread()
{
    if (!m_readerThread)
        return true;
    SetEvent(m_stopEvent.get());
    const UniqueHandle thread = std::move(m_readerThread);
    return WaitForSingleObject(thread.get(), CurrentWaits().reply) == WAIT_OBJECT_0;
}

void CHartCommunicator::Close() noexcept
{
    m_callback = nullptr;
    if (!StopReaderThread()) {
        // The thread is stuck in the port's driver. Should it ever return, its share of this object closes the port.
        KeepLibraryLoaded();
        return;
    }
    m_port.SetRTS(false);
    m_port.SetDTR(false);
    m_port.Close();
}

void CHartCommunicator::KeepReply(const std::uint8_t* bytes, std::size_t count)
{
    if (count <= kMaxKeptReplySize)
        m_keptReply.SetData(bytes, count);
}

std::size_t CHartCommunicator::CopyReply(std::uint8_t* buffer, std::size_t size) const
{
    const std::size_t count = std::min(size, GetReplyLength());
    std::copy_n(m_keptReply.GetData(), count, buffer);
    return count;
}

CHartMessage CHartCommunicator::Transact(const CHartMessage& request)
{
    if (request.GetCommand() == kReadUniqueIdentifier)
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);

    for (int retriesLeft = m_settings.GetRetries();; --retriesLeft) {
        try {
            return RunAttempt(request);
        } catch (const serial_io_exception&) {
            if (retriesLeft <= 0) {
                if (IsModemGone())
                    throw serial_io_exception(SerialError::NotPresent, static_cast<long>(GetLastError()));
                throw;
            }
        }
        SleepUntil(Clock::now() + m_settings.GetRetryDelay());
    }
}

CHartMessage CHartCommunicator::RunAttempt(const CHartMessage& request)
{
    {
        const std::lock_guard lock(m_lock);
        m_attempt = Attempt{request};
        ResetEvent(m_replyEvent.get());
    }
    SetEvent(m_requestEvent.get());
    const DWORD wait = WaitForSingleObject(m_replyEvent.get(), CurrentWaits().reply);
    const DWORD waitError = GetLastError();

    // Taking the attempt away withdraws the request; the lock makes sure that it is not just being sent.
    const std::lock_guard lock(m_lock);
    Attempt attempt = *std::exchange(m_attempt, std::nullopt);
    if (attempt.state == RequestState::Answered)
        return std::move(attempt.reply);

    // The input is left to the reader thread, which empties it before it sends. Cutting into a frame that is coming
    // in would make it take the line for free.
    Purge(kPurgeOutput);
    if (wait != WAIT_TIMEOUT)
        throw serial_io_exception(SerialError::PortAccess, static_cast<long>(waitError));
    throw attempt.portError.value_or(serial_io_exception(SerialError::Timeout));
}

bool CHartCommunicator::IsModemGone() const
{
    try {
        return m_settings.GetAccess() == Access::Handshake && !m_port.GetDSR();
    } catch (const serial_io_exception&) {
        return true; // a USB modem takes its port with it
    }
}

unsigned __stdcall CHartCommunicator::ReaderEntry(void* owner) noexcept
{
    const std::unique_ptr<std::shared_ptr<CHartCommunicator>> share(
        static_cast<std::shared_ptr<CHartCommunicator>*>(owner));
    (*share)->RunReader();
    return 0;
}

void CHartCommunicator::RunReader() noexcept
{
    const HANDLE events[] = {m_stopEvent.get(), m_requestEvent.get()};
    constexpr DWORD kRequestPosted = WAIT_OBJECT_0 + 1;
    for (;;) {
        const DWORD wait = WaitForMultipleObjects(2, events, FALSE, CLineArbiter::kPollInterval / 1ms);
        const bool polled = wait == WAIT_TIMEOUT;
        if (!polled && wait != kRequestPosted)
            return;
        if (polled)
            m_line.OnPollIntervalPassed();

        try {
            ReceiveStep(polled);
            // Sending can take as long as the frame, so the reply may be there before the next poll.
            if (SendStep())
                ReceiveStep(false);
        } catch (...) {
            // Out of memory. A waiting caller runs into its time-out.
            m_received = {};
        }
    }
}

bool CHartCommunicator::IsStopping() const
{
    return WaitForSingleObject(m_stopEvent.get(), 0) == WAIT_OBJECT_0;
}

std::size_t CHartCommunicator::CountQueuedBytes()
{
    DWORD errors = 0;
    COMSTAT status{};
    m_port.ClearError(&errors, &status);
    return status.cbInQue;
}

void CHartCommunicator::ReceiveStep(bool polled)
{
    try {
        if (const std::size_t queued = CountQueuedBytes())
            ReceiveFrames(queued);
        else
            m_line.OnNothingQueued(polled);
    } catch (const serial_io_exception& error) {
        OnReceiveError(error);
    }
}

// Reads all that is queued, then exactly what a frame that has begun still lacks.
void CHartCommunicator::ReceiveFrames(std::size_t queued)
{
    for (std::size_t wanted = queued; wanted > 0 && !IsStopping();) {
        const std::size_t count = std::min(wanted, m_received.GetRoom());
        m_line.OnNoise();
        if (!ReadBytes(count)) {
            while (const auto frame = m_received.SalvageFrame())
                OnFrame(*frame);
            OnReceiveError(std::nullopt);
            return;
        }
        bool frameEnded = false;
        while (const auto frame = m_received.ExtractFrame()) {
            OnFrame(*frame);
            frameEnded = true;
        }
        queued -= std::min(queued, count);
        if (frameEnded && queued == 0 && m_received.GetSize() <= kDribbleBytes)
            return;
        wanted = std::max(queued, m_received.GetBytesExpected());
    }
}

// False when the line fell silent before all had come.
bool CHartCommunicator::ReadBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    DWORD read = 0;
    try {
        m_port.Read(bytes.data(), static_cast<DWORD>(count), &read, nullptr, CurrentWaits().io);
    } catch (const serial_io_exception& error) {
        if (error.GetError() != SerialError::Timeout)
            throw;
    }
    bytes.resize(std::min<std::size_t>(read, count));
    m_received.Append(bytes);
    return bytes.size() == count;
}

void CHartCommunicator::OnFrame(const CHartMessage& frame)
{
    const std::lock_guard lock(m_lock);
    const bool awaited =
        m_attempt && (m_attempt->state == RequestState::Sent || m_attempt->state == RequestState::Repeat);
    if (awaited && frame.IsReplyTo(m_attempt->request)) {
        m_line.OnOwnReply();
        m_strayReplies.OnReply(frame, Clock::now());
        m_attempt->reply = frame;
        m_attempt->state = RequestState::Answered;
        SetEvent(m_replyEvent.get());
        return;
    }

    m_line.OnOtherFrame(frame);
    if (!frame.GetBurstFlag())
        return;
    // A device in burst mode takes the line only when it has heard no exchange.
    if (awaited)
        m_attempt->state = RequestState::Repeat;
    if (IHARTDriverCallBack* callback = m_callback) {
        try {
            callback->OnBurstFrame(frame.GetLongAddress(), frame.GetFrame(),
                                   static_cast<unsigned int>(frame.GetFrameLength()));
        } catch (...) {
            // The frames that follow, the reply among them, must not suffer for it.
        }
    }
}

void CHartCommunicator::OnReceiveError(std::optional<serial_io_exception> portError)
{
    m_received = {};
    Purge(kPurgeInput);
    m_line.OnReceiveError();

    const std::lock_guard lock(m_lock);
    if (!m_attempt)
        return;
    if (m_attempt->state == RequestState::Sent)
        m_attempt->state = RequestState::Repeat;
    if (portError)
        m_attempt->portError = std::move(portError);
}

// True when a request went out.
bool CHartCommunicator::SendStep()
{
    const std::lock_guard lock(m_lock);
    if (!IsRequestDue() || !m_line.IsFree())
        return false;

    const CHartMessage& request = m_attempt->request;
    try {
        // What has come in meanwhile is heard first: it is older than the request.
        const std::size_t queued = CountQueuedBytes();
        if (queued > kDribbleBytes) {
            SetEvent(m_requestEvent.get());
            return false;
        }
        // Nothing that began before the request may become its reply.
        m_received = {};
        if (queued > 0)
            m_port.Purge(kPurgeInput);

        const auto start = Clock::now();
        if (m_settings.GetAccess() == Access::Handshake)
            SendFrame(request);
        else
            SendFrameKeyed(request);
        m_strayReplies.OnSent(request, start);
    } catch (const serial_io_exception& error) {
        Purge(kPurgeInput | kPurgeOutput);
        const bool timedOut = error.GetError() == SerialError::Timeout;
        m_attempt->portError = timedOut ? serial_io_exception(SerialError::PortAccess, ERROR_TIMEOUT) : error;
        return false;
    }
    m_line.OnSent();
    m_attempt->state = RequestState::Sent;
    m_attempt->portError.reset();
    return true;
}

bool CHartCommunicator::IsRequestDue() const
{
    if (!m_attempt)
        return false;
    if (m_attempt->state == RequestState::Pending)
        return m_strayReplies.AllowsNewRequest(Clock::now());
    return m_attempt->state == RequestState::Repeat;
}

void CHartCommunicator::SendFrame(const CHartMessage& request)
{
    const auto length = static_cast<DWORD>(request.GetFrameLength());
    DWORD written = 0;
    m_port.Write(request.GetFrame(), length, &written, nullptr, CurrentWaits().io);
    if (written != length)
        throw serial_io_exception(SerialError::Timeout);
}

// A write ends when the port has taken the bytes, not when they have left, so the carrier is held by the clock.
void CHartCommunicator::SendFrameKeyed(const CHartMessage& request)
{
    m_port.SetRTS(true);
    // Also after a failure: a carrier left on would jam the whole loop.
    const ScopeExit dropCarrier([&] { m_port.SetRTS(false); });
    const auto end = Clock::now() + TransmitTime(request.GetFrameLength()) + m_settings.GetRtsHold();
    SendFrame(request);
    SleepUntil(end);
}

void CHartCommunicator::Purge(DWORD flags) noexcept
{
    try {
        m_port.Purge(flags);
        m_port.ClearError(nullptr, nullptr);
    } catch (const std::exception&) {
        // A port that cannot be purged fails the next read or write as well.
    }
}

} // namespace driver
