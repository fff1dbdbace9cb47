#pragma once

#include "tools/frame/Event.h"
#include "tools/frame/Pump.h"

#include <mutex>
#include <optional>

namespace frame {

// The calls that one object has received, in order. Any thread may use it.
class EventLog
{
public:
    void Add(Event event);
    void Clear();

    std::vector<Event> All() const;
    std::vector<Event> Of(Call call) const;
    std::size_t Count(Call call) const;

    // The methods called, in order: all of them, or only those listed.
    std::vector<Call> Calls() const;
    std::vector<Call> Calls(std::initializer_list<Call> ofInterest) const;

    // One argument, counted from 0, of every call of that method.
    std::vector<std::wstring> Arguments(Call call, std::size_t index) const;

    // Pumps until the log holds that many matching events, earlier ones included, and gives the last of that many.
    // Nothing when the time ran out.
    std::optional<Event> WaitFor(Call call, std::size_t count = 1, std::chrono::milliseconds timeout = kPatience) const;
    std::optional<Event> WaitFor(const std::function<bool(const Event&)>& matches, std::size_t count = 1,
                                 std::chrono::milliseconds timeout = kPatience) const;

private:
    std::vector<Event> Matching(const std::function<bool(const Event&)>& matches) const;

    mutable std::mutex m_lock;
    std::vector<Event> m_events;
};

} // namespace frame
