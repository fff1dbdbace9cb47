#pragma once

// Every thread of the library starts here. Such a thread keeps its DLL loaded until it has really ended,
// and a failure that escapes its body is logged instead of ending the process.

#include "dtmbaselibrary/foundation/Location.h"
#include "dtmbaselibrary/foundation/ThreadInfo.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Threading {

enum class ApartmentMode
{
    None = 0,
    SingleThreaded = 1,
    MultiThreaded = 2,
};

namespace detail {

class IThreadBody
{
public:
    virtual ~IThreadBody() = default;
    virtual DWORD Run() = 0;
};

template <class Function>
class CThreadBody final : public IThreadBody
{
public:
    explicit CThreadBody(Function function) : m_function(std::move(function)) {}

    DWORD Run() override
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Function&>>) {
            m_function();
            return 0;
        } else {
            return m_function();
        }
    }

private:
    Function m_function;
};

ThreadInfo StartThread(const Location& location, ApartmentMode mode, std::unique_ptr<IThreadBody> body);

} // namespace detail

// Runs the function, which may be move-only and may return an exit code, on a new thread in the given apartment.
// The function is destroyed there before the apartment is left, so what it captures lives as long as it runs.
// Failures are logged under the location. The record is not valid when the thread could not be started.
template <class Function>
[[nodiscard]] ThreadInfo StartThread(const Location& location, ApartmentMode mode, Function function)
{
    return detail::StartThread(location, mode, std::make_unique<detail::CThreadBody<Function>>(std::move(function)));
}

// The same for a thread that nobody waits for: capture owning references to all that it uses.
template <class Function>
[[nodiscard]] bool StartDetachedThread(const Location& location, ApartmentMode mode, Function function)
{
    ThreadInfo thread = StartThread(location, mode, std::move(function));
    const bool started = thread.IsValid();
    thread.Close();
    return started;
}

// Owns the handle of a thread. A pumping wait can be entered again, so each waiter holds a copy of its own.
class SharedThread
{
public:
    SharedThread() = default;
    explicit SharedThread(const ThreadInfo& thread);

    explicit operator bool() const { return m_handle != nullptr; }
    bool operator==(const SharedThread&) const = default;

    void WaitForEnd(bool pumpMessages) const;

private:
    std::shared_ptr<void> m_handle;
};

} // namespace Threading
