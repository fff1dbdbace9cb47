#pragma once

#include "platform/com/Bstr.h"
#include "tests/support/Product.h"
#include "tools/frame/Ask.h"

namespace test {

// Calls a method of the DTM that takes texts and answers one: AskText(dtm, &IDtm::GetFunctions, phase).
template <class Interface, class Method, class... Texts>
std::wstring AskText(const frame::Frame& dtm, Method Interface::*method, const Texts&... arguments)
{
    return frame::AskText(dtm.DtmAs<Interface>(), method, com::Bstr(arguments)...);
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
