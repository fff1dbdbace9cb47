#pragma once

#include "driver/IHARTDriverCallBack.h"
#include "tools/loop/Frame.h"

#include <mutex>

namespace test {

// Keeps the burst frames that it is given, as hex: the address, a blank, the frame. Any thread.
class BurstRecorder : public IHARTDriverCallBack
{
public:
    void OnBurstFrame(LongAddress address, const unsigned char* frame, unsigned int length) override
    {
        const auto& id = address.deviceId;
        const std::lock_guard lock(m_lock);
        m_bursts.push_back(loop::ToHex({address.manufacturerId, address.deviceType, id[0], id[1], id[2]}) + ' ' +
                           loop::ToHex({frame, frame + length}));
    }

    std::vector<std::string> Bursts() const
    {
        const std::lock_guard lock(m_lock);
        return m_bursts;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_bursts;
};

} // namespace test
