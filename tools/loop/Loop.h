#pragma once

#include "tools/loop/Device.h"
#include "tools/loop/Redirection.h"
#include "tools/loop/SimulatedPort.h"

#include <condition_variable>
#include <functional>
#include <random>
#include <thread>
#include <variant>

namespace loop {

enum class Pace
{
    Instant, // a frame takes no time
    Wire,    // 1200 baud
};

struct Options
{
    std::wstring portName = L"COM1";
    std::vector<Device> devices = DefaultDevices();
    Pace pace = Pace::Instant;
    std::chrono::milliseconds turnaround{40}; // from a request's end to its reply's start; at the wire's pace only
    std::chrono::milliseconds burstPause{200};
    unsigned seed = 1; // of the noise
};

// What can befall one request.
enum class Fault
{
    None,
    Silence,      // no device hears it
    LostReply,    // the device carries it out, but its reply does not arrive
    BadChecksum,  // of the reply
    Echo,         // the modem hears its own request ahead of the reply
    Noise,        // random bytes come ahead of the reply
    SecondMaster, // the other master's exchange with the same device and command, but other data, comes first
    LateReply,    // the reply comes after the master has stopped waiting
    HeldReply,    // the reply waits for ReleaseHeldReplies
};

// Bytes for the product to hear, so long after the moment in question.
struct Piece
{
    Bytes bytes;
    std::chrono::milliseconds delay{};
};

// One write of the product, and what came of it.
struct Exchange
{
    Bytes request;
    std::optional<Frame> frame;                    // the request, when it is a sound frame
    Clock::time_point requestBegan;                // when its first byte came
    Bytes reply{};                                 // the device's, as it was before any fault
    std::optional<Clock::time_point> replyEnded{}; // when the last byte sent in answer was handed to the port
};

// A simulated HART modem with its loop of devices, which is a COM port to this process for as long as it lives.
// Several can exist at once, under different port names. Any thread.
//
//     loop::Loop line;                      // "COM1", with DefaultDevices()
//     line.Inject(loop::Fault::Silence);    // the next request goes unheard
//     line.ChangeDevice(1, [](loop::Device& device) { device.burstCommand = 3; });
class Loop final : private SimulatedPort::Line
{
public:
    explicit Loop(Options options = {});
    ~Loop();

    const std::wstring& PortName() const { return m_attachment.Name(); }
    bool IsPortOpen() const { return m_attachment.IsOpen(); }
    PortStatus GetPortStatus() const { return m_port->Status(); }
    void SetModem(ModemState modem) { m_port->SetModem(modem); }

    std::vector<Device> Devices() const;
    void SetDevices(std::vector<Device> devices);
    // Throws std::out_of_range when no device has the polling address.
    void ChangeDevice(std::uint8_t pollingAddress, const std::function<void(Device&)>& change);

    // Faults and made-up answers queue up; each request on the line, a repeated one too, takes the next.
    void Inject(Fault fault, int requests = 1);
    void AnswerNextWith(std::vector<Piece> pieces);
    void ReleaseHeldReplies();
    // Puts bytes on the line unasked.
    void Transmit(Piece piece);

    // All since the loop was made or last told to forget them, oldest first.
    std::vector<Exchange> Exchanges() const;
    void ForgetExchanges();
    // False when Exchanges does not grow to that count in time. Serves no messages.
    [[nodiscard]] bool WaitForRequests(std::size_t count,
                                       std::chrono::milliseconds bound = std::chrono::seconds(60)) const;

    // What the request, the turnaround and the reply take at the loop's pace: the floor for an exchange.
    Clock::duration WireTime(const Exchange& exchange) const;

private:
    using Disturbance = std::variant<Fault, std::vector<Piece>>;

    struct Transmission
    {
        Bytes bytes;
        std::optional<std::size_t> answers{}; // the number of an exchange
        Clock::time_point start{};
        std::size_t delivered = 0;
    };

    void OnSent(const Bytes& bytes, bool modulated) override;
    void OnNewDeadline() override;

    // With the lock held.
    Disturbance TakeDisturbance();
    std::vector<Frame> AskDevices(const Frame& request);
    std::vector<Piece> Respond(Exchange& exchange, Fault fault);
    Bytes Noise();
    Clock::time_point Advance(Clock::time_point now);
    bool StartTransmission(Clock::time_point now);
    void FinishTransmission();
    Clock::time_point NextBurst() const;
    Bytes NextBurstFrame();
    Clock::duration TimeOf(std::size_t characters) const;
    Clock::duration Turnaround() const;

    void Run(const std::stop_token& stop);

    mutable std::mutex m_lock;
    mutable std::condition_variable m_requestCame;
    Options m_options;
    std::mt19937 m_random;
    std::deque<Disturbance> m_disturbances;
    std::vector<Exchange> m_exchanges;
    std::size_t m_forgotten = 0; // the number of the first of them

    std::multimap<Clock::time_point, Transmission> m_scheduled;
    std::vector<Transmission> m_held;
    std::optional<Transmission> m_onLine;
    Clock::time_point m_lineFreeSince;
    Clock::time_point m_replyAwaitedUntil; // devices in burst mode keep quiet until then
    Clock::time_point m_burstDue;
    std::size_t m_burstCount = 0;

    const UniqueHandle m_wake;
    const std::shared_ptr<SimulatedPort> m_port = std::make_shared<SimulatedPort>();
    const PortAttachment m_attachment;
    std::jthread m_thread;
};

} // namespace loop
