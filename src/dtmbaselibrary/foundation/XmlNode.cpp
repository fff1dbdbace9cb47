/*
 * Wraps the MSXML DOM so that callers work with values and exceptions instead of BSTRs and
 * HRESULTs. Selection carries much of the rest: attributes, child elements and the root are found
 * by pattern, and each pattern passes through ToXPath. Elements are created in a namespace that
 * NamespaceInScope finds by walking up the ancestors, and Xml uses the same walk to add
 * declarations that the text of an inner element lacks. Documents come from Create, which sets the
 * parser options that loading and selection rely on, and both ways of loading scan for a document
 * type first.
 */
#include "dtmbaselibrary/foundation/XmlNode.h"

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/Msxml.h"
#include "dtmbaselibrary/foundation/XmlText.h"
#include "dtmbaselibrary/foundation/XPath.h"
#include "platform/com/Bstr.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"
#include "platform/Text.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using DomNode = com::Ptr<IXMLDOMNode>;

// The caller picks the property by member pointer, so that name, namespace, text and XML share one
// way of receiving and checking a BSTR.
std::wstring ReadText(const DomNode& node, HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*getter)(BSTR*))
{
    com::Bstr text;
    com::Check(((*node).*getter)(text.Put()));
    return text.ToString();
}

DOMNodeType TypeOf(const DomNode& node)
{
    DOMNodeType type = NODE_INVALID;
    com::Check(node->get_nodeType(&type));
    return type;
}

// Copied, so that the document may change while the caller walks the nodes.
std::vector<CXmlNode> Snapshot(const com::Ptr<IXMLDOMNodeList>& list)
{
    std::vector<CXmlNode> nodes;
    for (;;) {
        DomNode node;
        com::Check(list->nextNode(node.Put()));
        // The list marks its end with a null node, not with an error.
        if (!node)
            return nodes;
        nodes.emplace_back(std::move(node));
    }
}

com::Ptr<IXMLDOMElement> ElementOf(const CXmlNode& node)
{
    return com::Query<IXMLDOMElement>(node.Get());
}

com::Bstr ToXPath(const CXmlNode& context, std::wstring_view pattern)
{
    // The declarations are fetched only for a pattern with a colon; one inside an axis or a
    // literal counts too.
    const bool hasPrefix = pattern.find(L':') != std::wstring_view::npos;
    return com::Bstr(PatternToXPath(pattern, hasPrefix ? context.Document().SelectionNamespaces() : L""));
}

std::wstring AttributePattern(std::wstring_view name)
{
    // Compares the qualified name as written, so a prefixed attribute is found whatever namespace
    // it has, or none.
    return L"@*[name()=" + XPathLiteral(name) + L"]";
}

// A declaration is an ordinary attribute to some DOMs and something apart to others.
std::wstring DeclaredOn(const CXmlNode& element, std::wstring_view prefix)
{
    const auto name = DeclarationOf(prefix);
    com::Variant uri;
    // Both ways of asking are combined: the value from getAttribute is only the fallback for a
    // declaration that selection does not find.
    com::Check(ElementOf(element)->getAttribute(com::Bstr(name), uri.Put()));
    return element.Attribute(name, com::ToString(uri));
}

// The namespace that a prefix has at a node; empty when it has none.
std::wstring NamespaceInScope(CXmlNode node, std::wstring_view prefix)
{
    // The walk ends at the document node or at the top of a detached tree, and the nearest answer
    // wins. An unprefixed element settles the default namespace even when it has none, while a
    // prefixed element without a namespace settles nothing and the search goes on. For the empty
    // prefix at p:b in <a xmlns="u"><p:b/></a>, p:b has another prefix and no default declaration,
    // so a answers with "u".
    for (; node && node.IsElement(); node = node.Parent()) {
        // An element that was created in a namespace carries no declaration of it.
        if (PrefixOf(node.Name()) == prefix && (prefix.empty() || !node.NamespaceUri().empty()))
            return node.NamespaceUri();
        if (auto uri = DeclaredOn(node, prefix); !uri.empty())
            return uri;
    }
    return {};
}

// Each prefix with the first node that has it. The empty prefix stands for elements that have none.
std::map<std::wstring, CXmlNode> PrefixesUsedIn(const CXmlNode& element)
{
    std::map<std::wstring, CXmlNode> prefixes;
    // Unprefixed attributes are left out because a default namespace does not apply to them. The
    // map's emplace keeps the first user of each prefix.
    for (const auto& node : element.SelectAll(L".|.//*|.//@*[contains(name(),':')]"))
        prefixes.emplace(PrefixOf(node.Name()), node);
    // The prefix xml is bound by the XML standard itself, and xmlns is only the prefix of the
    // declarations, so neither may be declared.
    prefixes.erase(L"xml");
    prefixes.erase(L"xmlns");
    return prefixes;
}

[[noreturn]] void RefuseDocumentType(const Location& location)
{
    throw CBaseException(location, ErrorCode::InvalidXmlFormat, L"A document type declaration is not allowed.");
}

// A file that cannot be read is left to the parser, which reports why.
std::string ReadBytes(std::wstring_view path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The member pointer selects Parse or ParseFile. A missing MSXML, a refusal by the parser and any
// exception, a document type's included, all end in the same empty reference.
CXmlDocument TryToParse(bool (CXmlDocument::*parse)(std::wstring_view) const, std::wstring_view source)
{
    try {
        const auto document = CXmlDocument::Create();
        return document && (document.*parse)(source) ? document : CXmlDocument();
    } catch (...) {
        return {};
    }
}

} // namespace

CXmlNode::CXmlNode(com::Ptr<IXMLDOMNode> node) : m_node(std::move(node)) {}

CXmlNode CXmlNode::SelectOne(std::wstring_view pattern) const
{
    DomNode match;
    com::Check(m_node->selectSingleNode(ToXPath(*this, pattern), match.Put()));
    return CXmlNode(std::move(match));
}

std::vector<CXmlNode> CXmlNode::SelectAll(std::wstring_view pattern) const
{
    com::Ptr<IXMLDOMNodeList> matches;
    com::Check(m_node->selectNodes(ToXPath(*this, pattern), matches.Put()));
    return Snapshot(matches);
}

// The fallback stands in for a missing node only: an attribute that is present but empty gives
// empty text.
std::wstring CXmlNode::SelectValue(std::wstring_view pattern, std::wstring_view fallback) const
{
    const auto match = SelectOne(pattern);
    return match ? match.Value() : std::wstring(fallback);
}

std::vector<std::wstring> CXmlNode::SelectValues(std::wstring_view pattern) const
{
    std::vector<std::wstring> values;
    for (const auto& match : SelectAll(pattern))
        values.push_back(match.Value());
    return values;
}

std::wstring CXmlNode::Name() const
{
    return ReadText(m_node, &IXMLDOMNode::get_nodeName);
}

std::wstring CXmlNode::LocalName() const
{
    const auto name = Name();
    // Without a colon, find returns npos, and npos + 1 wraps to 0, which keeps the whole name. In
    // "fdt:tag" the colon is at 3, so the text from 4 on remains.
    return name.substr(name.find(L':') + 1);
}

std::wstring CXmlNode::NamespaceUri() const
{
    return ReadText(m_node, &IXMLDOMNode::get_namespaceURI);
}

bool CXmlNode::IsElement() const
{
    return TypeOf(m_node) == NODE_ELEMENT;
}

bool CXmlNode::IsComment() const
{
    return TypeOf(m_node) == NODE_COMMENT;
}

std::wstring CXmlNode::Value() const
{
    com::Variant value;
    // For an element the DOM hands out VT_NULL, which has no string form, so the conversion fails
    // instead of giving empty text.
    com::Check(m_node->get_nodeValue(value.Put()));
    return com::ToString(com::ChangeType(value, VT_BSTR));
}

void CXmlNode::SetValue(std::wstring_view value) const
{
    com::Check(m_node->put_nodeValue(com::Variant(ReplaceNonXmlCharacters(value))));
}

std::wstring CXmlNode::Text() const
{
    return ReadText(m_node, &IXMLDOMNode::get_text);
}

void CXmlNode::SetText(std::wstring_view text) const
{
    com::Check(m_node->put_text(com::Bstr(ReplaceNonXmlCharacters(text))));
}

std::wstring CXmlNode::Xml() const
{
    auto xml = ReadText(m_node, &IXMLDOMNode::get_xml);
    // Only an element's text begins with a start tag, which AddToStartTag needs; a document's text
    // may begin with a prolog.
    if (!IsElement())
        return xml;

    // A DOM need not repeat what the element inherits, and never does for a node made by prefixed name alone.
    for (const auto& [prefix, firstUser] : PrefixesUsedIn(*this)) {
        // The namespace is looked up at this element, not at the first user, because the
        // declaration goes into this element's start tag. A prefix that has none here gets no
        // declaration.
        auto uri = NamespaceInScope(*this, prefix);
        // With a prefixed p:a whose unprefixed child was created in "u", no ancestor may supply a
        // default namespace; the child's own "u" is then declared on p:a.
        if (uri.empty() && prefix.empty())
            uri = firstUser.NamespaceUri();
        if (!uri.empty())
            AddToStartTag(xml, DeclarationOf(prefix), uri);
    }
    return xml;
}

std::wstring CXmlNode::Attribute(std::wstring_view name, std::wstring_view fallback) const
{
    return SelectValue(AttributePattern(name), fallback);
}

bool CXmlNode::HasAttribute(std::wstring_view name) const
{
    return static_cast<bool>(SelectOne(AttributePattern(name)));
}

const CXmlNode& CXmlNode::SetAttribute(std::wstring_view name, std::wstring_view value) const
{
    // An existing attribute is found by its written name and changed in place, which keeps its
    // namespace and avoids asking the DOM to resolve the prefix.
    if (const auto attribute = SelectOne(AttributePattern(name)))
        attribute.SetValue(value);
    else
        com::Check(ElementOf(*this)->setAttribute(com::Bstr(name), com::Variant(ReplaceNonXmlCharacters(value))));
    return *this;
}

void CXmlNode::RemoveAttribute(std::wstring_view name) const
{
    com::Check(ElementOf(*this)->removeAttribute(com::Bstr(name)));

    // A DOM that resolves the prefix misses an attribute that was made by prefixed name alone.
    if (HasAttribute(name)) {
        // Here the whole prefixed name is passed as the base name, together with an empty
        // namespace.
        com::Ptr<IXMLDOMNamedNodeMap> attributes;
        com::Check(m_node->get_attributes(attributes.Put()));
        DomNode removed;
        com::Check(attributes->removeQualifiedItem(com::Bstr(name), com::Bstr(L""), removed.Put()));
    }
}

std::vector<CXmlNode> CXmlNode::Attributes() const
{
    return SelectAll(L"@*[name()!='xmlns' and not(starts-with(name(),'xmlns:'))]");
}

CXmlDocument CXmlNode::Document() const
{
    // A document node has no owner document in the DOM, so it must be recognised before the owner
    // is asked for.
    if (TypeOf(m_node) == NODE_DOCUMENT)
        return CXmlDocument(m_node);
    com::Ptr<IXMLDOMDocument> owner;
    com::Check(m_node->get_ownerDocument(owner.Put()));
    return CXmlDocument(owner);
}

// The parent of the root element is the document node. A document, an attribute or a detached node
// has no parent and gives an empty reference.
CXmlNode CXmlNode::Parent() const
{
    DomNode parent;
    com::Check(m_node->get_parentNode(parent.Put()));
    return CXmlNode(std::move(parent));
}

// Includes text and comment nodes, which ChildElements leaves out.
std::vector<CXmlNode> CXmlNode::Children() const
{
    com::Ptr<IXMLDOMNodeList> children;
    com::Check(m_node->get_childNodes(children.Put()));
    return Snapshot(children);
}

std::vector<CXmlNode> CXmlNode::ChildElements() const
{
    return SelectAll(L"*");
}

CXmlNode CXmlNode::CreateElement(std::wstring_view name) const
{
    // In a document without a root the scope is an empty reference, the walk ends at once and the
    // element gets no namespace.
    const CXmlNode scope = IsElement() ? *this : Document().Root();
    return CreateElement(name, NamespaceInScope(scope, PrefixOf(name)));
}

CXmlNode CXmlNode::CreateElement(std::wstring_view name, std::wstring_view namespaceUri) const
{
    const auto document = com::Query<IXMLDOMDocument>(Document().Get());
    DomNode element;
    // The DOM's createElement takes no namespace, so the general createNode is used, with the node
    // type as a long in a variant.
    com::Check(document->createNode(com::Variant(long{NODE_ELEMENT}), com::Bstr(name), com::Bstr(namespaceUri),
                                    element.Put()));
    return CXmlNode(std::move(element));
}

CXmlNode CXmlNode::AppendElement(std::wstring_view name) const
{
    return Append(CreateElement(name));
}

// The DOM moves a node that already has a parent: it leaves its former place.
CXmlNode CXmlNode::Append(const CXmlNode& child) const
{
    DomNode inserted;
    com::Check(m_node->appendChild(&*child.m_node, inserted.Put()));
    return CXmlNode(std::move(inserted));
}

CXmlNode CXmlNode::Prepend(const CXmlNode& child) const
{
    DomNode first;
    com::Check(m_node->get_firstChild(first.Put()));
    // A node without children yields an empty successor, which InsertBefore turns into an append.
    return InsertBefore(child, CXmlNode(std::move(first)));
}

CXmlNode CXmlNode::InsertBefore(const CXmlNode& child, const CXmlNode& successor) const
{
    if (!successor)
        return Append(child);
    DomNode inserted;
    // The successor travels in a variant, and the cast makes it an object reference there.
    com::Check(
        m_node->insertBefore(&*child.m_node, com::Variant(static_cast<IDispatch*>(successor.Get())), inserted.Put()));
    return CXmlNode(std::move(inserted));
}

void CXmlNode::Remove() const
{
    DomNode removed;
    // The DOM removes a node only through its parent, so a node without one ends in E_POINTER.
    // ReplaceWith has the same precondition.
    com::Check(Parent().m_node->removeChild(Get(), removed.Put()));
}

void CXmlNode::ReplaceWith(const CXmlNode& replacement) const
{
    DomNode replaced;
    com::Check(Parent().m_node->replaceChild(&*replacement.m_node, Get(), replaced.Put()));
}

CXmlNode CXmlNode::Clone() const
{
    DomNode clone;
    com::Check(m_node->cloneNode(VARIANT_TRUE, clone.Put()));
    return CXmlNode(std::move(clone));
}

CXmlDocument::CXmlDocument(com::Ptr<IXMLDOMNode> document) : CXmlNode(std::move(document)) {}

CXmlDocument CXmlDocument::Create()
{
    const auto dom = msxml::Create<IXMLDOMDocument2>(msxml::kDocumentClass);
    if (!dom)
        return {};

    // With asynchronous loading, load could return before the content is parsed, and ParseFile's
    // result would mean little.
    com::Check(dom->put_async(VARIANT_FALSE));
    com::Check(dom->put_validateOnParse(VARIANT_FALSE));
    com::Check(dom->put_resolveExternals(VARIANT_FALSE));
    // The patterns use XPath functions such as starts-with, and MSXML 3.0 begins with the older
    // XSLPattern as its selection language.
    com::Check(dom->setProperty(com::Bstr(L"SelectionLanguage"), com::Variant(L"XPath")));

    // A second line of defence, which early service packs of MSXML 3.0 do not know.
    dom->setProperty(com::Bstr(L"ProhibitDTD"), com::Variant(true));
    return CXmlDocument(dom);
}

CXmlDocument CXmlDocument::TryFromString(std::wstring_view xml)
{
    return TryToParse(&CXmlDocument::Parse, xml);
}

CXmlDocument CXmlDocument::TryFromFile(std::wstring_view path)
{
    return TryToParse(&CXmlDocument::ParseFile, path);
}

bool CXmlDocument::Parse(std::wstring_view xml) const
{
    if (HasDocumentType(xml))
        RefuseDocumentType(L"CXmlDocument::Parse");

    // This flag alone decides the result. It starts as false, so a call that fails outright also
    // counts as a refusal, and its HRESULT is not raised.
    VARIANT_BOOL loaded = VARIANT_FALSE;
    com::Query<IXMLDOMDocument>(Get())->loadXML(com::Bstr(xml), &loaded);
    return loaded != VARIANT_FALSE;
}

bool CXmlDocument::ParseFile(std::wstring_view path) const
{
    if (HasDocumentType(ReadBytes(path)))
        RefuseDocumentType(L"CXmlDocument::ParseFile");

    VARIANT_BOOL loaded = VARIANT_FALSE;
    com::Query<IXMLDOMDocument>(Get())->load(com::Variant(path), &loaded);
    return loaded != VARIANT_FALSE;
}

CXmlNode CXmlDocument::Root() const
{
    return SelectOne(L"*");
}

std::wstring CXmlDocument::SelectionNamespaces() const
{
    com::Variant declarations;
    com::Check(com::Query<IXMLDOMDocument2>(Get())->getProperty(com::Bstr(L"SelectionNamespaces"), declarations.Put()));
    return com::ToString(declarations);
}

void CXmlDocument::SetSelectionNamespaces(std::wstring_view declarations) const
{
    // Declarations that the DOM refuses leave every name to match as written.
    com::Query<IXMLDOMDocument2>(Get())->setProperty(com::Bstr(L"SelectionNamespaces"), com::Variant(declarations));
}
