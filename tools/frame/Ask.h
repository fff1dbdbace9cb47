#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"

#include <functional>
#include <string>

namespace frame {

// Calls a method whose last argument takes its answer. A failure code throws _com_error.
template <class Interface, class Method, class... Arguments>
bool Ask(const com::Ptr<Interface>& object, Method method, const Arguments&... arguments)
{
    VARIANT_BOOL answer = VARIANT_FALSE;
    com::Check(std::invoke(method, *object, arguments..., &answer));
    return answer == VARIANT_TRUE;
}

template <class Interface, class Method, class... Arguments>
std::wstring AskText(const com::Ptr<Interface>& object, Method method, const Arguments&... arguments)
{
    com::Bstr answer;
    com::Check(std::invoke(method, *object, arguments..., answer.Put()));
    return answer.ToString();
}

} // namespace frame
