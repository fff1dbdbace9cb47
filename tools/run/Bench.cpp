/*
 * Times exchanges, a scan, many connections and idling, then looks for growth in resources, and
 * prints each figure with its target and a verdict. Every measurement runs on a Rig, a simulated
 * loop with a DTM bound to it. Those that exchange data add a Client, which combines its own clock
 * readings with the exchange that the loop recorded into a Timing. RunBenchmark takes the
 * measurements one after the other, and a rig is gone before the next measurement starts. A missed
 * target is only printed and stops nothing.
 */
#include "tools/run/Bench.h"

#include "interfaces/HartSetting.h"
#include "tools/frame/FunctionWindows.h"
#include "tools/loop/Loop.h"
#include "tools/run/Resources.h"
#include "tools/run/Station.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace run {
namespace {

using namespace std::chrono_literals;
using loop::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// A bound DTM on a loop of its own, with nothing printed.
struct Rig
{
    explicit Rig(loop::Pace pace, const std::vector<Setting>& settings = {}) : line({.pace = pace})
    {
        station.StartNew(settings);
        station.Bind();
    }

    // The order of these members counts: silence must exist before station is given it, and on the
    // way out station goes first, while the report and the loop are still there.
    loop::Loop line;
    Report silence{Report::Form::Nothing};
    Station station{silence};
};

struct Timing
{
    Milliseconds whole;
    Milliseconds wire;
    // From the request call to the first byte, and from the last byte to the answer.
    Milliseconds own;
};

// A Device DTM with an open connection.
class Client
{
public:
    explicit Client(Rig& rig) : m_line(rig.line), m_channel(rig.station.GetFrame().ChannelAs<IFdtCommunication>())
    {
        // The handler keeps this, so a Client must stay at its address. The deleted copy
        // constructor ensures that, because it leaves the class without a move constructor too.
        m_device->On(frame::Call::OnTransactionResponse, [this](const frame::Event&) { m_answered = Clock::now(); });
        m_device->Connect(*m_channel);
    }
    Client(const Client&) = delete;

    std::vector<Timing> Exchange(int count)
    {
        std::vector<Timing> timings;
        const std::wstring request =
            frame::DataExchangeRequestDocument(m_device->Reference(), kReadCurrentAndVariables);
        while (count-- > 0) {
            // Both records are emptied before the request, so that the exchange at index 0 and the
            // response awaited belong to this request and not to an earlier one.
            m_line.ForgetExchanges();
            m_device->Events().Clear();
            const auto asked = Clock::now();
            m_device->AwaitResponse(m_device->RequestTransaction(*m_channel, request)).value();

            const loop::Exchange exchange = m_line.Exchanges().at(0);
            // With the request asked at 0 ms, on the wire from 1 ms, the reply ended at 200 ms and
            // the answer in at 202 ms, whole is 202 ms and own is 1 + 2 = 3 ms.
            timings.push_back({m_answered - asked, m_line.WireTime(exchange),
                               (exchange.requestBegan - asked) + (m_answered - exchange.replyEnded.value())});
        }
        return timings;
    }

private:
    loop::Loop& m_line;
    const com::Ptr<IFdtCommunication> m_channel;
    const com::Ptr<frame::DeviceDtm> m_device = com::Make<frame::DeviceDtm>();
    Clock::time_point m_answered;
};

// Sorts its own copy by the chosen part and takes the element at size / 2: index 5 of 11, the
// middle one, or index 25 of 50, the upper of the two middle ones. The list must not be empty.
Milliseconds Median(std::vector<Timing> timings, Milliseconds Timing::*part)
{
    std::ranges::sort(timings, {}, part);
    return timings[timings.size() / 2].*part;
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

void PrintRatio(const std::string& figure, Milliseconds measured, Milliseconds floor, double target)
{
    // Dividing two durations gives a plain number: 10,300 ms over a floor of 10,000 ms is 1.030,
    // which meets a target of 1.05. The floor must not be zero.
    const double ratio = measured / floor;
    std::printf("%-44s %7.0f ms / %7.0f ms = %.3f   target %.2f   %s\n", figure.c_str(), measured.count(),
                floor.count(), ratio, target, Verdict(ratio <= target));
}

void MeasureExchanges(const std::string& name, const wchar_t* accessMode)
{
    constexpr int kExchanges = 50;
    constexpr Milliseconds kOwnTimeTarget = 5ms;
    Rig rig(loop::Pace::Wire, {{HartSetting::kAccessMode, accessMode}});
    Client client(rig);

    const auto start = Clock::now();
    const std::vector<Timing> timings = client.Exchange(kExchanges);
    // This spans the whole series, so it also holds the time between one answer and the next
    // request, which no single Timing shows.
    const Milliseconds elapsed = Clock::now() - start;
    Milliseconds wire{};
    for (const Timing& timing : timings)
        wire += timing.wire;

    PrintRatio("50 exchanges over their wire time, " + name, elapsed, wire, 1.05);
    const Milliseconds own = Median(timings, &Timing::own);
    std::printf("%-44s %7.2f ms%25s 5 ms   %s\n", ("own time of an exchange, median, " + name).c_str(), own.count(),
                "target", Verdict(own <= kOwnTimeTarget));
}

void MeasureScan()
{
    // What the driver waits for a reply in a scan. The request's own time on the wire is part of it.
    constexpr auto kScanWait = 3s;
    // Without retries a silent address costs one wait, which is what the floor below assumes.
    Rig rig(loop::Pace::Wire, {{HartSetting::kScanEndAddress, L"15"}, {HartSetting::kRetries, L"0"}});

    const auto start = Clock::now();
    rig.station.Scan();
    const Milliseconds elapsed = Clock::now() - start;
    Milliseconds floor{};
    // An exchange without a reply counts as the full wait, an answered one as its time on the
    // wire. Twelve silent addresses, for example, put 36 s into the floor.
    for (const loop::Exchange& exchange : rig.line.Exchanges())
        floor += exchange.reply.empty() ? kScanWait : rig.line.WireTime(exchange);
    PrintRatio("scan of 16 addresses over wire time and waits", elapsed, floor, 1.02);
}

void MeasureManyConnections()
{
    constexpr std::size_t kConnections = 15;
    constexpr int kExchanges = 11;
    Rig rig(loop::Pace::Wire);
    // A list, because its elements never move, which a Client could not do.
    std::list<Client> clients;
    // The first connection is measured while it is the only one, the last one when all 15 are
    // open.
    const Milliseconds first = Median(clients.emplace_back(rig).Exchange(kExchanges), &Timing::whole);
    while (clients.size() < kConnections)
        clients.emplace_back(rig);
    PrintRatio("15th connection's exchange over the first's",
               Median(clients.back().Exchange(kExchanges), &Timing::whole), first, 1.05);
}

// Unlike PumpUntil, this sleeps until there is a message.
void Idle(Clock::duration length)
{
    const auto end = Clock::now() + length;
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        // The division drops the fraction of a millisecond and the 1 makes up for it: with 0.4 ms
        // left the wait is 1 ms, where 0 would make the loop spin until the end. A message ends
        // the wait early, and the loop then waits for what remains.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>((end - now) / 1ms) + 1, QS_ALLINPUT);
        frame::PumpPending();
    }
}

void MeasureIdling()
{
    constexpr auto kLength = 20s;
    Rig rig(loop::Pace::Wire);
    // Never used again, but it keeps a connection open while the time runs.
    const Client client(rig);

    const auto before = ProcessorTime();
    Idle(kLength);
    // Over 20 s, 200 ms of processor time make 1 %, which already misses the target, since the
    // test is for less.
    const double percent = 100 * (ProcessorTime() - before) / kLength;
    std::printf("%-44s %7.2f %%%26s  1 %%   %s\n", "processor time while bound and idle", percent, "target",
                Verdict(percent < 1));
}

// The memory per repetition in each of two spans, in the unit that suits the larger, then the two together.
std::string DescribeMemory(long long first, long long second, int span, const char* repetition)
{
    constexpr double kKilobyte = 1024;
    // The larger of the two decides the unit for both. With a span of 50, rises of 51,200 and
    // 25,600 bytes reach the limit of 50 * 1024 and give "+1.0 and +0.5 KB", with "+75 KB in all".
    const bool inKilobytes = std::max(std::abs(first), std::abs(second)) >= span * kKilobyte;
    const double divisor = span * (inKilobytes ? kKilobyte : 1);
    const int decimals = inKilobytes ? 1 : 0;
    char text[96];
    std::snprintf(text, sizeof text, "%+.*f and %+.*f %s %s, %+.0f KB in all", decimals, first / divisor, decimals,
                  second / divisor, inKilobytes ? "KB" : "bytes", repetition, (first + second) / kKilobyte);
    return text;
}

// Wine makes some objects once, at no fixed moment, so only what rose in both of two equal spans after the warm-up
// counts as growth.
void MeasureGrowth(const char* figure, const char* repetition, int warmUp, int span,
                   const std::function<void(int)>& work)
{
    constexpr long long kMemoryTarget = 1024 * 1024;
    // Runs the work and lets things come to rest before it counts, so that a thread about to end
    // is not taken for growth.
    const auto after = [&](int count) {
        work(count);
        // Threads end a moment after their last event.
        Idle(2s);
        return Resources::Now();
    };
    const Resources start = after(warmUp);
    const Resources middle = after(span);
    const Resources end = after(span);

    // Handles going 100, 102, 102 did not grow by this rule, while 100, 102, 104 did.
    const auto grew = [&]<typename Count>(Count Resources::*count) {
        return middle.*count > start.*count && end.*count > middle.*count;
    };
    const auto figures = [&](long Resources::*count) {
        return std::to_string(start.*count) + " -> " + std::to_string(middle.*count) + " -> " +
               std::to_string(end.*count);
    };
    // Memory has an allowance that the other counts lack: it fails only if it rose in both spans
    // and by more than 1 MB over the two together.
    const bool met = !grew(&Resources::handles) && !grew(&Resources::gdiObjects) && !grew(&Resources::threads) &&
                     !(grew(&Resources::privateBytes) && end.privateBytes - start.privateBytes > kMemoryTarget);
    const std::string memory = DescribeMemory(middle.privateBytes - start.privateBytes,
                                              end.privateBytes - middle.privateBytes, span, repetition);
    std::printf("%s\n  handles %s, GDI objects %s, threads %s, memory %s   target none, 1 MB   %s\n", figure,
                figures(&Resources::handles).c_str(), figures(&Resources::gdiObjects).c_str(),
                figures(&Resources::threads).c_str(), memory.c_str(), Verdict(met));
}

// One life from start to release. The windows are declared after the rig, so they are destroyed
// before it, while the frame they were given still exists.
void LiveWithEveryWindow()
{
    Rig rig(loop::Pace::Instant, {{HartSetting::kScanEndAddress, L"3"}});
    frame::Frame& dtm = rig.station.GetFrame();
    frame::FunctionWindows windows(dtm);
    for (const Function function : {Function::Log, Function::Settings, Function::LiveList, Function::About})
        windows.Open(static_cast<int>(function));
    // The live list's scan runs to its end in here.
    frame::PumpPending();

    dtm.ReleaseCommunication();
    dtm.AttachChild(com::Make<frame::DeviceDtm>());
    windows.Await(static_cast<int>(Function::NewDevice));
    windows.Open(static_cast<int>(Function::Addresses));
    frame::PumpPending();
}

} // namespace

void RunBenchmark()
{
    // Without a buffer each figure appears as soon as it is measured, even when the output goes to
    // a file or a pipe.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    MeasureExchanges("Direct", HartSetting::kDirect);
    MeasureExchanges("Emulated", HartSetting::kEmulated);
    MeasureScan();
    MeasureManyConnections();
    MeasureIdling();
    {
        // The block ends this rig and its client before the lives below are counted. One
        // connection serves all 2,000 exchanges, of which the first 1,000 are the warm-up.
        Rig rig(loop::Pace::Instant);
        Client client(rig);
        MeasureGrowth("growth over 1,000 exchanges", "an exchange", 1000, 500,
                      [&](int count) { client.Exchange(count); });
    }
    MeasureGrowth("growth over 100 lives of a DTM with every window opened", "a life", 10, 50, [](int count) {
        while (count-- > 0)
            LiveWithEveryWindow();
    });
}

} // namespace run
