#pragma once

#include "driver/IHARTDriverCallBack.h"
#include "driver/LineArbiter.h"
#include "driver/ReceiveBuffer.h"
#include "driver/Serial.h"
#include "driver/SerialIoException.h"
#include "driver/Settings.h"
#include "driver/StrayReplyGuard.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace driver {

// One open modem. Its reader thread alone talks on the line; one caller at a time, on any thread, posts a request
// and waits for the reply. Must be owned by a shared_ptr, which the reader thread shares until Close.
class CHartCommunicator : public std::enable_shared_from_this<CHartCommunicator>
{
public:
    // The call-back may be null. Throws on any failure.
    void Open(const CSettings& settings, IHARTDriverCallBack* callback);
    void Close() noexcept;
    const CSettings& GetSettings() const { return m_settings; }

    // Exchanges an encoded request, with retries. Once it has thrown, nothing of the request goes out any more and
    // no reply to it is taken.
    CHartMessage Transact(const CHartMessage& request);
    // Shortens the time-outs.
    void SetScanning(bool scanning) { m_scanning = scanning; }

    // A reply longer than kMaxKeptReplySize changes nothing.
    void KeepReply(const std::uint8_t* bytes, std::size_t count);
    // Copies as much of the kept reply as fits and returns the count.
    std::size_t CopyReply(std::uint8_t* buffer, std::size_t size) const;
    std::size_t GetReplyLength() const { return m_keptReply.GetSize(); }

private:
    enum class RequestState
    {
        Pending,  // not on the line yet, so nothing can be its reply
        Sent,     // awaits its reply
        Repeat,   // sent, but probably not heard: goes out again unless the reply comes first
        Answered, // the reply is there for the caller to take
    };

    // One attempt at an exchange, from posting the request until the caller takes the reply or gives up.
    struct Attempt
    {
        CHartMessage request;
        RequestState state = RequestState::Pending;
        CHartMessage reply{};
        // Tells a failing port from a silent device.
        std::optional<serial_io_exception> portError{};
    };

    struct Waits
    {
        DWORD io;    // for one read or write
        DWORD reply; // for one attempt, and for the reader thread to stop
    };

    Waits CurrentWaits() const;
    void OpenPort(CSerial::Handshake handshake, const PortTimeouts& timeouts);
    void OpenWithHandshake();
    void OpenWithoutHandshake();
    void StartReaderThread();
    bool StopReaderThread();

    // The caller's thread.
    CHartMessage RunAttempt(const CHartMessage& request);
    bool IsModemGone() const;

    // The reader thread.
    static unsigned __stdcall ReaderEntry(void* owner) noexcept;
    void RunReader() noexcept;
    bool IsStopping() const;
    std::size_t CountQueuedBytes();
    void ReceiveStep(bool polled);
    void ReceiveFrames(std::size_t queued);
    bool ReadBytes(std::size_t count);
    void OnFrame(const CHartMessage& frame);
    void OnReceiveError(std::optional<serial_io_exception> portError);
    bool SendStep();
    bool IsRequestDue() const;
    void SendFrame(const CHartMessage& request);
    void SendFrameKeyed(const CHartMessage& request);

    void Purge(DWORD flags) noexcept;

    CSettings m_settings;
    CSerial m_port;
    CBinaryData m_keptReply;
    std::atomic<IHARTDriverCallBack*> m_callback = nullptr;
    std::atomic<bool> m_scanning = false;

    UniqueHandle m_requestEvent;
    UniqueHandle m_replyEvent;
    UniqueHandle m_stopEvent;
    UniqueHandle m_readerThread;

    // Guards the attempt. The reader thread holds it while it sends and while it acts on a frame, but not while it
    // waits for bytes, so that no noise on the line can keep the caller from giving up.
    std::mutex m_lock;
    std::optional<Attempt> m_attempt;

    // The reader thread's own.
    CReceiveBuffer m_received;
    CLineArbiter m_line;
    CStrayReplyGuard m_strayReplies;
};

} // namespace driver
