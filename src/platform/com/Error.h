#pragma once

#include <windows.h>

#include <ole2.h>

#include <type_traits>

namespace com {

// Throws the _com_error of <comdef.h>.
[[noreturn]] void Raise(HRESULT result);

// Raises a failure; hands a success code back.
inline HRESULT Check(HRESULT result)
{
    if (FAILED(result))
        Raise(result);
    return result;
}

// Only inside a catch clause: a COM error's own code, E_OUTOFMEMORY, or else E_FAIL.
HRESULT ResultOfCurrentException() noexcept;

// Keeps exceptions inside a COM method that has no log to write to. The work returns an HRESULT, or nothing for S_OK.
template <class Work>
HRESULT Guard(Work&& work) noexcept
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            return S_OK;
        } else {
            return work();
        }
    } catch (...) {
        return ResultOfCurrentException();
    }
}

// The whole of a method that only answers with a plain value.
template <class Value>
HRESULT Return(Value* out, std::type_identity_t<Value> value) noexcept
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// The whole of a method that has no such object to give: a null out argument and the reason.
template <class Object>
HRESULT ReturnNothing(Object** out, HRESULT reason) noexcept
{
    return SUCCEEDED(Return(out, nullptr)) ? reason : E_POINTER;
}

} // namespace com
