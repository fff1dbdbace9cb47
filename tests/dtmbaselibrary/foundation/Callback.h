#pragma once

#include "dtmbaselibrary/foundation/GitCookie.h"
#include "platform/com/Object.h"

#include <functional>

namespace test {

// Any interface that the system can marshal will do to get a call into another apartment.
class CallbackObject : public com::ObjectRoot, public IPersist
{
public:
    using Interfaces = com::InterfaceMap<IPersist>;

    explicit CallbackObject(std::function<void()> action) : m_action(std::move(action)) {}

    STDMETHODIMP GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_NULL;
        return com::Guard(m_action);
    }

private:
    std::function<void()> m_action;
};

// An action that runs in the calling thread's apartment, from wherever it is called.
inline GitCookie<IPersist> MakeCallback(std::function<void()> action)
{
    return GitCookie<IPersist>(com::Make<CallbackObject>(std::move(action)).Get());
}

inline void Call(const GitCookie<IPersist>& callback)
{
    CLSID unused;
    com::Check(callback.Get()->GetClassID(&unused));
}

} // namespace test
