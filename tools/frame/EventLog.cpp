/*
 * Keeps a growing list of calls behind a mutex and answers queries with copies, so a caller can go
 * through a result while other threads add to the log. The filtered queries and both waits rest on
 * Matching, and the waits repeat it while pumping messages.
 */
#include "tools/frame/EventLog.h"

#include <algorithm>

namespace frame {

void EventLog::Add(Event event)
{
    const std::scoped_lock lock(m_lock);
    m_events.push_back(std::move(event));
}

void EventLog::Clear()
{
    const std::scoped_lock lock(m_lock);
    m_events.clear();
}

std::vector<Event> EventLog::All() const
{
    const std::scoped_lock lock(m_lock);
    return m_events;
}

std::vector<Event> EventLog::Of(Call call) const
{
    return Matching([call](const Event& event) { return event.call == call; });
}

std::size_t EventLog::Count(Call call) const
{
    return Of(call).size();
}

std::vector<Call> EventLog::Calls() const
{
    std::vector<Call> calls;
    // All() hands over a copy, so the lock is not held during the loop.
    for (const Event& event : All())
        calls.push_back(event.call);
    return calls;
}

std::vector<Call> EventLog::Calls(std::initializer_list<Call> ofInterest) const
{
    std::vector<Call> calls = Calls();
    std::erase_if(calls, [&](Call call) { return std::ranges::count(ofInterest, call) == 0; });
    return calls;
}

std::vector<std::wstring> EventLog::Arguments(Call call, std::size_t index) const
{
    std::vector<std::wstring> arguments;
    // An index beyond the arguments of a recorded call throws std::out_of_range.
    for (const Event& event : Of(call))
        arguments.push_back(event.arguments.at(index));
    return arguments;
}

std::optional<Event> EventLog::WaitFor(Call call, std::size_t count, std::chrono::milliseconds timeout) const
{
    return WaitFor([call](const Event& event) { return event.call == call; }, count, timeout);
}

std::optional<Event> EventLog::WaitFor(const std::function<bool(const Event&)>& matches, std::size_t count,
                                       std::chrono::milliseconds timeout) const
{
    std::vector<Event> found;
    // Each check searches the whole log afresh, so a Clear during the wait also takes away matches
    // found earlier.
    const auto enoughFound = [&] {
        found = Matching(matches);
        return found.size() >= count;
    };
    if (!PumpUntil(enoughFound, timeout))
        return std::nullopt;
    // More matches than asked for may have come: with 5 found and a count of 3, this gives the one
    // at index 2. The count must be at least 1.
    return found.at(count - 1);
}

// The predicate runs while the lock is held and the mutex is not recursive, so it must not call
// back into the same log.
std::vector<Event> EventLog::Matching(const std::function<bool(const Event&)>& matches) const
{
    const std::scoped_lock lock(m_lock);
    std::vector<Event> found;
    std::ranges::copy_if(m_events, std::back_inserter(found), matches);
    return found;
}

} // namespace frame
