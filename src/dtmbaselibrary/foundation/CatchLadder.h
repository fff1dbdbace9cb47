#pragma once

// The guard around every entry into the library. It tells apart, in this order, CBaseException, _com_error,
// a thrown text (_bstr_t), std::exception, IBaseExceptionAdapter and anything else.
//
//     LogFailures(L"CFoo::Bar", [&] { return GetTag(); }, [&] { ...work... });
//     return LogFailuresOr(false, L"CFoo::Bar", [&] { ...work...; return true; });
//     return RethrowFailures(L"CFoo::Bar", [&] { ...work...; return value; });

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/Log.h"

#include <type_traits>

// The two forms, for use inside a catch (...) block.
void LogCurrentException(const Location& location, const LogSource& source = {}) noexcept;
CBaseException ConvertCurrentException(const Location& location);

// One error entry: the exception's trace, error text and message.
void LogException(const CBaseException& exception, const LogSource& source = {}) noexcept;

// Logging form. True when the work ran to its end; what the work returns is dropped.
template <class Work>
bool LogFailures(const Location& location, const LogSource& source, Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (...) {
        LogCurrentException(location, source);
        return false;
    }
}

template <class Work>
bool LogFailures(const Location& location, Work&& work) noexcept
{
    return LogFailures(location, LogSource(), work);
}

// Logging form for work with a result: that result, or the neutral one after a failure.
template <class Work>
auto LogFailuresOr(std::invoke_result_t<Work&> neutral, const Location& location, const LogSource& source,
                   Work&& work) noexcept
{
    LogFailures(location, source, [&] { neutral = work(); });
    return neutral;
}

template <class Work>
auto LogFailuresOr(std::invoke_result_t<Work&> neutral, const Location& location, Work&& work) noexcept
{
    LogFailures(location, [&] { neutral = work(); });
    return neutral;
}

// Converting form. The result's IsLogRequired tells whether anything was caught; the caller undoes its work
// and then throws the failure on or drops it.
template <class Work>
[[nodiscard]] CBaseException CatchFailure(const Location& location, Work&& work)
{
    try {
        work();
        return {};
    } catch (...) {
        return ConvertCurrentException(location);
    }
}

// Converting form that throws on: every failure leaves as a CBaseException with the location on top.
template <class Work>
decltype(auto) RethrowFailures(const Location& location, Work&& work)
{
    try {
        return work();
    } catch (...) {
        throw ConvertCurrentException(location);
    }
}

// Inside a catch (...) block: converts, logs, installs COM error info and returns the HRESULT of the code.
HRESULT ReportCurrentException(const Location& location, const LogSource& source = {}) noexcept;

// Converting form for COM methods that report. The work returns an HRESULT, or nothing for S_OK.
template <class Work>
HRESULT ReportFailures(const Location& location, const LogSource& source, Work&& work) noexcept
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            return S_OK;
        } else {
            return work();
        }
    } catch (...) {
        return ReportCurrentException(location, source);
    }
}
