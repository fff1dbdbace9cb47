#pragma once

#include "dtmbaselibrary/foundation/XMLLoader.h"

#include <string>

namespace test {

// Elements and attributes in their order, without what a serialiser is free to choose: "A[x=1](B C[y=2 z=3])".
inline std::wstring Outline(const CXmlNode& element)
{
    const auto join = [](std::wstring& list, const std::wstring& item) { list += list.empty() ? item : L" " + item; };

    std::wstring attributes, children;
    for (const auto& attribute : element.Attributes())
        join(attributes, attribute.Name() + L"=" + attribute.Value());
    for (const auto& child : element.ChildElements())
        join(children, Outline(child));
    return element.Name() + (attributes.empty() ? L"" : L"[" + attributes + L"]") +
           (children.empty() ? L"" : L"(" + children + L")");
}

inline std::wstring Outline(std::wstring_view xml)
{
    return Outline(GetXMLLoader().LoadFromString(xml, false).Root());
}

} // namespace test
