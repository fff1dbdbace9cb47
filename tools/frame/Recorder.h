#pragma once

#include "platform/com/Object.h"
#include "tools/frame/EventLog.h"

#include <map>
#include <variant>

namespace frame {

// The base of the frame's COM objects: it records their calls, and lets their owner change how they answer. By
// default every call succeeds and agrees. Apart from the log, it belongs to the thread that made the object.
class Recorder : public com::ObjectRoot
{
public:
    using Hook = std::function<void(const Event&)>;

    EventLog& Events() { return m_events; }

    // From now on the method answers S_OK with VARIANT_FALSE; S_OK with this flag; this failure; as by default.
    // A call that does not agree is recorded and has no other effect.
    void Refuse(Call call) { Answer(call, VARIANT_FALSE); }
    void Answer(Call call, VARIANT_BOOL flag) { m_answers[call] = {S_OK, flag}; }
    void Fail(Call call, HRESULT failure = E_FAIL) { m_answers[call] = {failure, VARIANT_FALSE}; }
    void Agree(Call call) { m_answers.erase(call); }

    // The hook runs inside every call of that method that agrees, so it can call back into the caller.
    void On(Call call, Hook hook) { m_hooks.emplace(call, std::move(hook)); }
    void ClearHooks() { m_hooks.clear(); }

    // From now on QueryInterface does not know this interface.
    void Hide(const IID& iid) { m_hidden.push_back(iid); }
    bool OffersInterface(REFIID iid) const noexcept override;

protected:
    using Argument = std::variant<BSTR, short>;

    // Records the call and answers it as arranged. When it agrees, the work runs and then the hooks.
    HRESULT Serve(Call call, std::initializer_list<Argument> arguments, VARIANT_BOOL* flag = nullptr,
                  const std::function<void()>& work = {}) noexcept;

    // The same for a method that answers a text, which is null when the call does not agree.
    HRESULT ServeText(Call call, std::initializer_list<Argument> arguments, BSTR* text,
                      const std::function<std::wstring()>& work) noexcept;

private:
    struct Reply
    {
        HRESULT result = S_OK;
        VARIANT_BOOL flag = VARIANT_TRUE;
    };

    void RunHooks(const Event& event) const;

    EventLog m_events;
    std::map<Call, Reply> m_answers;
    std::multimap<Call, Hook> m_hooks;
    std::vector<IID> m_hidden;
};

} // namespace frame
