/*
 * Gives the frame's COM objects one way to handle a call: log it, look up the arranged reply and,
 * if that agrees, do the work and run the hooks. ServeText puts a text result on top of Serve.
 * Exceptions end in the HRESULT of com::Guard, since none may cross a COM call.
 */
#include "tools/frame/Recorder.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace frame {
namespace {

struct ToText
{
    std::wstring operator()(BSTR text) const { return com::ToString(text); }
    std::wstring operator()(short number) const { return std::to_wstring(number); }
};

} // namespace

bool Recorder::OffersInterface(REFIID iid) const noexcept
{
    return std::ranges::count(m_hidden, iid) == 0;
}

HRESULT Recorder::Serve(Call call, std::initializer_list<Argument> arguments, VARIANT_BOOL* flag,
                        const std::function<void()>& work) noexcept
{
    // Set first, so that a throw from the work or a hook leaves the refusing value.
    if (flag)
        *flag = VARIANT_FALSE;

    return com::Guard([&] {
        Event event{call, {}, GetCurrentThreadId()};
        for (const Argument& argument : arguments)
            event.arguments.push_back(std::visit(ToText{}, argument));
        m_events.Add(event);

        // A copy, so a hook that changes the answers affects only later calls.
        const Reply reply = m_answers.contains(call) ? m_answers.at(call) : Reply{};
        if (reply.flag == VARIANT_TRUE) {
            // A hook may drop the last reference to this object.
            const com::Ptr<Recorder> self(this);
            if (work)
                work();
            RunHooks(event);
        }
        if (flag)
            *flag = reply.flag;
        return reply.result;
    });
}

HRESULT Recorder::ServeText(Call call, std::initializer_list<Argument> arguments, BSTR* text,
                            const std::function<std::wstring()>& work) noexcept
{
    if (!text)
        return E_POINTER;

    com::Bstr answer;
    // A refused call succeeds without running the work, hence the null text. A hook that throws
    // discards the text already made.
    const HRESULT result = Serve(call, arguments, nullptr, [&] { answer = com::Bstr(work()); });
    *text = SUCCEEDED(result) ? answer.Detach() : nullptr;
    return result;
}

void Recorder::RunHooks(const Event& event) const
{
    // A copy, since a hook may change the hooks.
    const auto hooks = m_hooks;
    for (const auto& [call, hook] : hooks) {
        if (call == event.call)
            hook(event);
    }
}

} // namespace frame
