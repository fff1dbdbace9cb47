/*
 * Collects the function names of a DTM's answer in one map, pairing ids with names by their
 * position for each kind of element.
 */
#include "tools/frame/Function.h"

#include "tools/frame/Documents.h"

namespace frame {

std::map<int, std::wstring> FunctionNames(const std::wstring& document)
{
    std::map<int, std::wstring> names;
    // Function comes last, so its name wins for a duplicate id.
    for (const wchar_t* element : {L"StandardFunction", L"Function"}) {
        const auto ids = AttributeValues(document, L"functionId", element);
        const auto texts = AttributeValues(document, L"name", element);
        for (std::size_t index = 0; index < ids.size(); ++index)
            names[std::stoi(ids[index])] = texts.at(index);
    }
    return names;
}

} // namespace frame
