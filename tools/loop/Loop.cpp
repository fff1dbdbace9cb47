#include "tools/loop/Loop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace loop {
namespace {

using namespace std::chrono_literals;

constexpr auto kCharacterTime = std::chrono::nanoseconds(11s) / 1200;
constexpr auto kReplyWindow = 33 * kCharacterTime;
constexpr auto kLateness = 4500ms;
constexpr auto kNever = Clock::time_point::max();

bool IsBursting(const Device& device)
{
    return device.burstCommand && !device.silent;
}

Bytes WithBadChecksum(Bytes frame)
{
    frame.back() ^= 0x01;
    return frame;
}

Bytes ExchangeOfOtherMaster(Frame request, Frame reply)
{
    request.address[0] ^= Frame::kPrimaryMasterBit;
    reply.address[0] ^= Frame::kPrimaryMasterBit;
    for (std::size_t index = 2; index < reply.payload.size(); ++index)
        reply.payload[index] ^= 0x55;
    return Join({request.Encode(), reply.Encode()});
}

} // namespace

Loop::Loop(Options options)
    : m_options(std::move(options)), m_random(m_options.seed), m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_attachment(m_options.portName, m_port), m_thread([this](const std::stop_token& stop) { Run(stop); })
{
    m_port->Connect(this);
}

Loop::~Loop()
{
    m_port->SetModem(ModemState::Removed);
    m_port->Connect(nullptr);
    m_thread.request_stop();
    OnNewDeadline();
}

std::vector<Device> Loop::Devices() const
{
    const std::lock_guard lock(m_lock);
    return m_options.devices;
}

void Loop::SetDevices(std::vector<Device> devices)
{
    const std::lock_guard lock(m_lock);
    m_options.devices = std::move(devices);
    OnNewDeadline();
}

void Loop::ChangeDevice(std::uint8_t pollingAddress, const std::function<void(Device&)>& change)
{
    const std::lock_guard lock(m_lock);
    const auto device = std::ranges::find(m_options.devices, pollingAddress, &Device::pollingAddress);
    if (device == m_options.devices.end())
        throw std::out_of_range("No simulated device has the address " + std::to_string(pollingAddress) + ".");
    change(*device);
    OnNewDeadline();
}

void Loop::Inject(Fault fault, int requests)
{
    const std::lock_guard lock(m_lock);
    while (requests-- > 0)
        m_disturbances.emplace_back(fault);
}

void Loop::AnswerNextWith(std::vector<Piece> pieces)
{
    const std::lock_guard lock(m_lock);
    m_disturbances.emplace_back(std::move(pieces));
}

void Loop::ReleaseHeldReplies()
{
    const std::lock_guard lock(m_lock);
    for (Transmission& reply : std::exchange(m_held, {}))
        m_scheduled.emplace(Clock::now(), std::move(reply));
    Advance(Clock::now());
    OnNewDeadline();
}

void Loop::Transmit(Piece piece)
{
    const std::lock_guard lock(m_lock);
    m_scheduled.emplace(Clock::now() + piece.delay, Transmission{std::move(piece.bytes)});
    Advance(Clock::now());
    OnNewDeadline();
}

std::vector<Exchange> Loop::Exchanges() const
{
    const std::lock_guard lock(m_lock);
    return m_exchanges;
}

void Loop::ForgetExchanges()
{
    const std::lock_guard lock(m_lock);
    m_forgotten += std::exchange(m_exchanges, {}).size();
}

bool Loop::WaitForRequests(std::size_t count, std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_lock);
    return m_requestCame.wait_for(lock, bound, [&] { return m_exchanges.size() >= count; });
}

Clock::duration Loop::WireTime(const Exchange& exchange) const
{
    return TimeOf(exchange.request.size() + exchange.reply.size()) + Turnaround();
}

void Loop::OnSent(const Bytes& bytes, bool modulated)
{
    const auto now = Clock::now();
    const std::lock_guard lock(m_lock);
    Exchange& exchange = m_exchanges.emplace_back(bytes, Frame::Decode(bytes), now);
    m_requestCame.notify_all();
    // A request that runs into another transmission is lost.
    if (!modulated || !exchange.frame || m_onLine)
        return;

    m_lineFreeSince = now + TimeOf(bytes.size());
    m_replyAwaitedUntil = m_lineFreeSince + kReplyWindow;

    Disturbance disturbance = TakeDisturbance();
    const Fault* fault = std::get_if<Fault>(&disturbance);
    for (Piece& piece : fault ? Respond(exchange, *fault) : std::get<std::vector<Piece>>(disturbance)) {
        Transmission answer{std::move(piece.bytes), m_forgotten + m_exchanges.size() - 1};
        if (fault && *fault == Fault::HeldReply)
            m_held.push_back(std::move(answer));
        else
            m_scheduled.emplace(m_lineFreeSince + Turnaround() + piece.delay, std::move(answer));
    }
    Advance(now);
    OnNewDeadline();
}

void Loop::OnNewDeadline()
{
    SetEvent(m_wake.get());
}

Loop::Disturbance Loop::TakeDisturbance()
{
    if (m_disturbances.empty())
        return Fault::None;
    Disturbance next = std::move(m_disturbances.front());
    m_disturbances.pop_front();
    return next;
}

std::vector<Frame> Loop::AskDevices(const Frame& request)
{
    std::vector<Frame> replies;
    for (Device& device : m_options.devices) {
        if (auto reply = device.Answer(request))
            replies.push_back(std::move(*reply));
    }
    return replies;
}

std::vector<Piece> Loop::Respond(Exchange& exchange, Fault fault)
{
    const std::vector<Frame> replies = fault == Fault::Silence ? std::vector<Frame>() : AskDevices(*exchange.frame);
    if (replies.empty())
        return {};
    const Bytes& reply = exchange.reply = replies.front().Encode();

    // Two devices with one address garble each other.
    switch (replies.size() > 1 ? Fault::BadChecksum : fault) {
    case Fault::LostReply:
        return {};
    case Fault::BadChecksum:
        return {{WithBadChecksum(reply)}};
    case Fault::Echo:
        return {{Join({exchange.request, reply})}};
    case Fault::Noise:
        return {{Join({Noise(), reply})}};
    case Fault::SecondMaster:
        return {{Join({ExchangeOfOtherMaster(*exchange.frame, replies.front()), reply})}};
    case Fault::LateReply:
        return {{reply, kLateness}};
    default:
        return {{reply}};
    }
}

// Rich in preambles, as the noise of a carrier that comes and goes.
Bytes Loop::Noise()
{
    Bytes noise(1 + m_random() % 24);
    std::ranges::generate(noise, [&] { return static_cast<std::uint8_t>(m_random() % 3 == 0 ? 0xFF : m_random()); });
    return noise;
}

// Hands the port every byte that is due, and tells when the next will be. Times are reckoned from the schedule and
// not from when the thread woke, so that a late wake-up does not stretch a frame.
Clock::time_point Loop::Advance(Clock::time_point now)
{
    while (m_onLine || StartTransmission(now)) {
        Transmission& transmission = *m_onLine;
        Bytes due;
        for (std::size_t& next = transmission.delivered; next < transmission.bytes.size(); ++next) {
            if (transmission.start + TimeOf(next + 1) > now)
                break;
            due.push_back(transmission.bytes[next]);
        }
        const bool finished = transmission.delivered == transmission.bytes.size();
        if (finished)
            FinishTransmission();
        m_port->Receive(due);
        if (!finished)
            return transmission.start + TimeOf(transmission.delivered + 1);
    }
    return std::min(m_scheduled.empty() ? kNever : m_scheduled.begin()->first, NextBurst());
}

bool Loop::StartTransmission(Clock::time_point now)
{
    if (!m_scheduled.empty() && m_scheduled.begin()->first <= now) {
        auto next = m_scheduled.extract(m_scheduled.begin());
        m_onLine = std::move(next.mapped());
        m_onLine->start = std::max(next.key(), m_lineFreeSince);
    } else if (NextBurst() <= now) {
        m_onLine = Transmission{NextBurstFrame(), std::nullopt, now};
        m_burstDue = now + TimeOf(m_onLine->bytes.size()) + std::max(m_options.burstPause, 1ms);
    }
    return m_onLine.has_value();
}

void Loop::FinishTransmission()
{
    m_lineFreeSince = m_onLine->start + TimeOf(m_onLine->bytes.size());
    if (const auto number = m_onLine->answers) {
        m_replyAwaitedUntil = m_lineFreeSince;
        if (*number >= m_forgotten)
            m_exchanges[*number - m_forgotten].replyEnded = Clock::now();
    }
    m_onLine.reset();
}

Clock::time_point Loop::NextBurst() const
{
    return std::ranges::any_of(m_options.devices, IsBursting) ? std::max(m_burstDue, m_replyAwaitedUntil) : kNever;
}

// HART allows one device in burst mode. Several take turns here.
Bytes Loop::NextBurstFrame()
{
    std::vector<Device*> bursting;
    for (Device& device : m_options.devices) {
        if (IsBursting(device))
            bursting.push_back(&device);
    }
    const std::size_t turn = m_burstCount++;
    return bursting[turn % bursting.size()]->BurstFrame(turn % 2 == 0).Encode();
}

Clock::duration Loop::TimeOf(std::size_t characters) const
{
    return m_options.pace == Pace::Wire ? kCharacterTime * static_cast<std::int64_t>(characters) : 0ns;
}

Clock::duration Loop::Turnaround() const
{
    return m_options.pace == Pace::Wire ? m_options.turnaround : 0ms;
}

void Loop::Run(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        std::unique_lock lock(m_lock);
        const auto now = Clock::now();
        const auto nextByte = Advance(now);
        const auto next = std::min(nextByte, m_port->Expire(now));
        lock.unlock();

        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::clamp<Clock::time_point>(next, now, now + 1h) - now);
        WaitForSingleObject(m_wake.get(), static_cast<DWORD>(wait.count()));
    }
}

} // namespace loop
