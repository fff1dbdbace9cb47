/*
 * Reads and edits nodes in place and mostly checks its arguments first, so that misuse surfaces as
 * a library error naming the method and not as a COM error. The value and attribute methods find
 * their target by a pattern and use the first match, while most structural ones take the nodes
 * directly. No state is kept between calls, so every change is at once in the caller's document.
 */
#include "dtmbaselibrary/foundation/XMLUtilities.h"

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/XmlText.h"

#include <comdef.h>

#include <algorithm>

namespace {

void RequireArgument(bool given, const Location& location)
{
    if (!given)
        throw CBaseException(location, ErrorCode::InvalidArgument);
}

// Without a match the result is an empty node, and each caller decides whether that is an error.
CXmlNode SelectOrSelf(const CXmlNode& node, std::wstring_view xpath)
{
    return xpath.empty() ? node : node.SelectOne(xpath);
}

// An attribute written "fdt:tag" is found by "fdt:tag" and by "tag".
bool IsNamed(const CXmlNode& node, std::wstring_view name)
{
    return node.Name() == name || node.LocalName() == name;
}

// With the declaration of its prefix, which may have stood on the element that it comes from.
void CopyAttribute(const CXmlNode& attribute, const CXmlNode& target)
{
    const auto prefix = PrefixOf(attribute.Name());
    const auto uri = attribute.NamespaceUri();
    // An attribute without a namespace needs no declaration, "xml" is bound by the standard, and
    // the target's own prefix comes with its namespace.
    if (!uri.empty() && prefix != L"xml" && prefix != PrefixOf(target.Name()))
        target.SetAttribute(DeclarationOf(prefix), uri);
    target.SetAttribute(attribute.Name(), attribute.Value());
}

} // namespace

std::wstring CXMLUtilities::GetNodeValue(const CXmlNode& node, std::wstring_view xpath, bool mustExist)
{
    RequireArgument(!!node, L"CXMLUtilities::GetNodeValue");
    // A match with an empty value returns the same text as no match. Only mustExist tells the two
    // apart.
    if (const auto match = node.SelectOne(xpath))
        return match.Value();
    if (mustExist)
        throw CBaseException(L"CXMLUtilities::GetNodeValue", ErrorCode::InvalidXPath, xpath);
    return {};
}

void CXMLUtilities::SetNodeValue(const CXmlNode& node, std::wstring_view xpath, std::wstring_view value)
{
    if (!node)
        return;
    if (const auto match = node.SelectOne(xpath))
        match.SetValue(value);
}

std::wstring CXMLUtilities::GetAttributeValue(const CXmlNode& node, std::wstring_view xpath, std::wstring_view name,
                                              bool mustExist)
{
    RequireArgument(!!node, L"CXMLUtilities::GetAttributeValue");
    const auto element = SelectOrSelf(node, xpath);
    if (!element) {
        if (mustExist)
            throw CBaseException(L"CXMLUtilities::GetAttributeValue", ErrorCode::InvalidXPath, xpath);
        return {};
    }

    // Names are compared as written, so a prefix has to be the document's own. SetAttributeValue
    // looks the name up as a pattern instead. If several attributes fit a local name, the first
    // one wins.
    for (const auto& attribute : element.Attributes()) {
        if (IsNamed(attribute, name))
            return attribute.Value();
    }
    if (mustExist)
        throw CBaseException(L"CXMLUtilities::GetAttributeValue", ErrorCode::MissingXmlAttribute, name);
    return {};
}

void CXMLUtilities::SetAttributeValue(const CXmlNode& node, std::wstring_view xpath, std::wstring_view name,
                                      std::wstring_view value)
{
    RequireArgument(!!node, L"CXMLUtilities::SetAttributeValue");
    const auto element = SelectOrSelf(node, xpath);
    if (!element)
        return;

    // The pattern also finds the attribute under another prefix of its namespace.
    if (const auto attribute = element.SelectOne(L"@" + std::wstring(name)))
        attribute.SetValue(value);
    else
        element.SetAttribute(name, value);
}

void CXMLUtilities::RemoveXMLAttribute(const CXmlNode& node, std::wstring_view name)
{
    // The order matters: IsElement is not asked of an empty node.
    RequireArgument(node && node.IsElement(), L"CXMLUtilities::RemoveXMLAttribute");
    try {
        node.RemoveAttribute(name);
    } catch (const _com_error&) {
        throw CBaseException(L"CXMLUtilities::RemoveXMLAttribute", ErrorCode::InvalidArgument);
    }
}

void CXMLUtilities::RemoveXMLElement(const CXmlNode& node)
{
    // A document, or an element that is not inserted yet, has no parent to be removed from.
    RequireArgument(node && node.Parent(), L"CXMLUtilities::RemoveXMLElement");
    node.Remove();
}

void CXMLUtilities::ReplaceXMLElement(const CXmlNode& oldNode, const CXmlNode& newNode)
{
    // Only the old node needs a parent, since the new one takes over its place.
    RequireArgument(oldNode && newNode && oldNode.Parent(), L"CXMLUtilities::ReplaceXMLElement");
    oldNode.ReplaceWith(newNode);
}

// Without `clone` the child itself is inserted, and leaves its former place if it had one, because
// a DOM node has a single parent.
void CXMLUtilities::AppendChild(const CXmlNode& parent, const CXmlNode& child, bool clone, bool asFirst)
{
    const auto inserted = clone ? child.Clone() : child;
    if (asFirst)
        parent.Prepend(inserted);
    else
        parent.Append(inserted);
}

void CXMLUtilities::AppendChildAt(const CXmlNode& node, std::wstring_view xpath, const CXmlNode& child, bool clone,
                                  bool asFirst)
{
    AppendChild(node.SelectOne(xpath), child, clone, asFirst);
}

void CXMLUtilities::InsertChildBefore(const CXmlNode& parent, const CXmlNode& child,
                                      const std::vector<std::wstring_view>& predecessors)
{
    // With the children A, B, C and the predecessors A and B, the new child goes before C. The
    // search ends there, so another A behind C has no influence.
    const auto staysAhead = [&](const CXmlNode& sibling) {
        return sibling.IsComment() ||
               std::ranges::any_of(predecessors, [&](std::wstring_view name) { return IsNamed(sibling, name); });
    };
    const auto siblings = parent.Children();
    const auto successor = std::ranges::find_if_not(siblings, staysAhead);
    parent.InsertBefore(child, successor == siblings.end() ? CXmlNode() : *successor);
}

CXmlNode CXMLUtilities::CloneNode(const CXmlNode& source, std::wstring_view newName)
{
    RequireArgument(!!source, L"CXMLUtilities::CloneNode");
    const std::wstring name = newName.empty() ? source.Name() : std::wstring(newName);
    // The DOM cannot rename an element, so a new one is created and filled. It keeps the namespace
    // of the source even under a new name.
    const auto clone = source.CreateElement(name, source.NamespaceUri());
    if (!clone)
        throw CBaseException(L"CXMLUtilities::CloneNode", ErrorCode::UnknownError, L"Fail to create new XML node.");

    for (const auto& attribute : source.Attributes())
        CopyAttribute(attribute, clone);
    // Cloned, because appending the child itself would take it out of the source.
    for (const auto& child : source.Children())
        clone.Append(child.Clone());
    return clone;
}
