#pragma once

#include "driver/HartMessage.h"
#include "driver/LineTiming.h"

#include <utility>

namespace driver {

// HART frames have no sequence number, so the reply to an earlier request can pass for the reply to a new one with
// the same address and command. This holds a new request back while such a reply may still begin. It costs no time
// as long as every request is answered. Does no I/O; belongs to the reader thread.
class CStrayReplyGuard
{
public:
    bool AllowsNewRequest(Clock::time_point now) const { return now >= m_holdUntil; }

    void OnSent(const CHartMessage& request, Clock::time_point start)
    {
        m_earlierUnanswered = std::exchange(m_unanswered, request);
        m_holdUntil = start + TransmitTime(request.GetFrameLength()) + kReplyWindow;
    }

    void OnReply(const CHartMessage& reply, Clock::time_point now)
    {
        // When it fits the request before as well, the reply to the last one may be yet to come.
        const bool ambiguous = m_earlierUnanswered && reply.IsReplyTo(*m_earlierUnanswered);
        m_holdUntil = ambiguous ? now + kReplyWindow : now;
        m_unanswered.reset();
    }

private:
    // A device has 28 character times to begin its reply, and a master waits for 33.
    static constexpr std::chrono::milliseconds kReplyWindow = TransmitTime(33);

    std::optional<CHartMessage> m_unanswered;
    std::optional<CHartMessage> m_earlierUnanswered;
    Clock::time_point m_holdUntil;
};

} // namespace driver
