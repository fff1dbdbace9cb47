#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

#include <string>
#include <string_view>
#include <vector>

// Reads and changes of single nodes that report a missing node or attribute by the library's error codes.
// Unless said otherwise, an empty `node` throws CBaseException (invalid function argument).
class CXMLUtilities
{
public:
    CXMLUtilities() = delete;

    // The value of the first match. No match: an invalid-XPath error when it must exist, else the empty text.
    static std::wstring GetNodeValue(const CXmlNode& node, std::wstring_view xpath, bool mustExist = false);

    // Does nothing for an empty node or without a match.
    static void SetNodeValue(const CXmlNode& node, std::wstring_view xpath, std::wstring_view value);

    // The attribute of that name or local name on the first match, or on the node itself when `xpath` is empty.
    // When it must exist, no match is an invalid-XPath error and no attribute a missing-attribute error.
    static std::wstring GetAttributeValue(const CXmlNode& node, std::wstring_view xpath, std::wstring_view name,
                                          bool mustExist = false);

    // Changes or creates the attribute, on the element as above. Does nothing without a match.
    static void SetAttributeValue(const CXmlNode& node, std::wstring_view xpath, std::wstring_view name,
                                  std::wstring_view value);

    static void RemoveXMLAttribute(const CXmlNode& node, std::wstring_view name);
    static void RemoveXMLElement(const CXmlNode& node);
    static void ReplaceXMLElement(const CXmlNode& oldNode, const CXmlNode& newNode);

    // In these three, a missing parent raises the COM error E_POINTER.
    static void AppendChild(const CXmlNode& parent, const CXmlNode& child, bool clone, bool asFirst);
    static void AppendChildAt(const CXmlNode& node, std::wstring_view xpath, const CXmlNode& child, bool clone,
                              bool asFirst);

    // Inserts before the first child that is neither a comment nor one of the `predecessors` (names or local
    // names), or else appends. To insert before a given node, use CXmlNode::InsertBefore.
    static void InsertChildBefore(const CXmlNode& parent, const CXmlNode& child,
                                  const std::vector<std::wstring_view>& predecessors);

    // A deep copy of an element in its own document and namespace, not inserted. An empty name keeps the name.
    static CXmlNode CloneNode(const CXmlNode& source, std::wstring_view newName);
};
