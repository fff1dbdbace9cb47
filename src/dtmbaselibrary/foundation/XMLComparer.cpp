/*
 * Turns each tree into a sorted list of path, name and value strings and compares the lists, so
 * order drops out while repeated entries still count.
 */
#include "dtmbaselibrary/foundation/XMLComparer.h"

#include <algorithm>

namespace {

// The start node adds no name to the path, so two elements of different names can still be equal.
void Flatten(const CXmlNode& node, std::vector<std::wstring>& entries, const std::wstring& path)
{
    for (const auto& attribute : node.Attributes()) {
        const auto name = attribute.Name();
        if (name.find(L"xmlns") == std::wstring::npos)
            entries.push_back(path + L"/" + name + L":" + attribute.Value());
    }
    for (const auto& child : node.ChildElements())
        Flatten(child, entries, path + L"/" + child.Name());
}

std::vector<std::wstring> SortedEntries(const CXmlNode& node)
{
    std::vector<std::wstring> entries;
    Flatten(node, entries, {});
    std::ranges::sort(entries);
    return entries;
}

} // namespace

bool CXMLComparer::Compare(const CXmlNode& first, const CXmlNode& second)
{
    return SortedEntries(first) == SortedEntries(second);
}
