#pragma once

#include "driver/HartMessage.h"

#include <chrono>

namespace driver {

// Decides from what was heard whether a master may talk. A loop with a device in burst mode is free only right after
// one of its frames, or once they have stopped. Does no I/O; belongs to the reader thread.
class CLineArbiter
{
public:
    static constexpr std::chrono::milliseconds kPollInterval{100};
    static constexpr std::chrono::milliseconds kBurstSilence{500};

    bool IsFree() const { return m_free; }

    void OnPollIntervalPassed() { m_idle = std::min(m_idle + kPollInterval, kBurstSilence + kPollInterval); }
    // Looking between two polls can show that the gap after a burst frame has been missed, but not that the line
    // has fallen silent.
    void OnNothingQueued(bool polled)
    {
        if (m_idle > kBurstSilence)
            m_burstSeen = false;
        m_free = !m_burstSeen && (m_free || polled);
    }

    void OnNoise() { OnHeard(false); }
    void OnOwnReply() { OnHeard(true); }
    void OnOtherFrame(const CHartMessage& frame)
    {
        m_burstSeen = m_burstSeen || frame.GetBurstFlag();
        OnHeard(frame.GetBurstFlag());
    }
    void OnReceiveError() { m_free = true; }
    void OnSent() { m_free = false; }

private:
    void OnHeard(bool free)
    {
        m_idle = {};
        m_free = free;
    }

    bool m_free = true;
    bool m_burstSeen = false;
    std::chrono::milliseconds m_idle{};
};

} // namespace driver
