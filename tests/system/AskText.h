#pragma once

#include "platform/com/Bstr.h"
#include "tests/support/Product.h"

#include <functional>

namespace test {

// Calls a method of the DTM that takes texts and answers one: AskText(dtm, &IDtm::GetFunctions, phase).
template <class Interface, class Method, class... Texts>
std::wstring AskText(const frame::Frame& dtm, Method Interface::*method, const Texts&... arguments)
{
    com::Bstr answer;
    com::Check(std::invoke(method, *dtm.DtmAs<Interface>(), com::Bstr(arguments)..., answer.Put()));
    return answer.ToString();
}

inline std::wstring TagOf(const frame::Frame& dtm)
{
    return frame::AttributeValue(dtm.GetParameters(), L"tag", L"DtmDevice");
}

// The first occurrence, which must be there.
inline std::wstring Replaced(std::wstring text, std::wstring_view from, std::wstring_view to)
{
    return text.replace(text.find(from), from.size(), to);
}

} // namespace test
