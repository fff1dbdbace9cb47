#pragma once

#include "platform/com/Ptr.h"

#include <msxml.h>

#include <string>
#include <string_view>
#include <vector>

class CXmlDocument;

// A counted reference to a node of an MSXML document, or to none. Copies refer to the same node, so
// `const` protects the reference and not the node. One thread at a time may use a document.
//
// A call on an empty reference raises the COM error E_POINTER, and a failed DOM call raises its HRESULT.
// Values go in and come out as plain text: the DOM escapes them. A character that XML cannot hold is stored as
// U+FFFD, so that the document can always be read back.
class CXmlNode
{
public:
    CXmlNode() = default;
    explicit CXmlNode(com::Ptr<IXMLDOMNode> node);

    explicit operator bool() const { return m_node.Get() != nullptr; }

    // For the few DOM calls that this class does not wrap. Never select through it.
    IXMLDOMNode* Get() const { return m_node.Get(); }

    // Selection. XPath.h says how a pattern is read; outside text enters one through XPathLiteral.
    CXmlNode SelectOne(std::wstring_view pattern) const;              // the first match, or an empty reference
    std::vector<CXmlNode> SelectAll(std::wstring_view pattern) const; // in document order
    std::wstring SelectValue(std::wstring_view pattern, std::wstring_view fallback = {}) const;
    std::vector<std::wstring> SelectValues(std::wstring_view pattern) const;

    std::wstring Name() const;      // as written: "fdt:tag"
    std::wstring LocalName() const; // "tag"
    std::wstring NamespaceUri() const;
    bool IsElement() const;
    bool IsComment() const;

    // The value of an attribute or a text node. Reading an element's raises a COM conversion error.
    std::wstring Value() const;
    void SetValue(std::wstring_view value) const;

    // The character content of an element.
    std::wstring Text() const;
    void SetText(std::wstring_view text) const;

    // The node as XML text. An inner element's text declares the namespaces that it uses, so it loads alone.
    std::wstring Xml() const;

    // Attributes of an element, by their name as written.
    std::wstring Attribute(std::wstring_view name, std::wstring_view fallback = {}) const;
    bool HasAttribute(std::wstring_view name) const;
    const CXmlNode& SetAttribute(std::wstring_view name, std::wstring_view value) const; // chains
    void RemoveAttribute(std::wstring_view name) const;                                  // a missing one is no error
    std::vector<CXmlNode> Attributes() const; // without namespace declarations

    CXmlDocument Document() const; // a document is its own
    CXmlNode Parent() const;
    std::vector<CXmlNode> Children() const;
    std::vector<CXmlNode> ChildElements() const;

    // A new element of this node's document, not yet inserted. It gets the namespace that its prefix (or the
    // lack of one) has at this node, or at the root element when this node is the document.
    CXmlNode CreateElement(std::wstring_view name) const;
    CXmlNode CreateElement(std::wstring_view name, std::wstring_view namespaceUri) const;
    CXmlNode AppendElement(std::wstring_view name) const; // creates, appends and returns it

    // These return the inserted child. To bring in a node of another document, insert its Clone().
    CXmlNode Append(const CXmlNode& child) const;
    CXmlNode Prepend(const CXmlNode& child) const;
    CXmlNode InsertBefore(const CXmlNode& child, const CXmlNode& successor) const; // no successor: appends

    void Remove() const; // from its parent
    void ReplaceWith(const CXmlNode& replacement) const;
    CXmlNode Clone() const; // deep, not inserted

private:
    com::Ptr<IXMLDOMNode> m_node;
};

// A reference to a whole document. FDT documents come from the loader (XMLLoader.h).
class CXmlDocument : public CXmlNode
{
public:
    CXmlDocument() = default;
    explicit CXmlDocument(com::Ptr<IXMLDOMNode> document);

    // A new document without content that loads synchronously, validates nothing and resolves nothing.
    // The reference is empty when MSXML cannot be created.
    static CXmlDocument Create();

    // A new document with that content, or an empty reference when it cannot be had. These do not throw or log.
    static CXmlDocument TryFromString(std::wstring_view xml);
    static CXmlDocument TryFromFile(std::wstring_view path);

    // Replace the content; false when the parser refuses it. A DOCTYPE could make the parser read files and
    // URLs, so it throws CBaseException (invalid XML format) before anything is parsed.
    bool Parse(std::wstring_view xml) const;
    bool ParseFile(std::wstring_view path) const;

    CXmlNode Root() const; // the top element, or an empty reference

    // The prefixes that patterns match by namespace, as "xmlns:a='uri' xmlns:b='uri' ".
    std::wstring SelectionNamespaces() const;
    void SetSelectionNamespaces(std::wstring_view declarations) const;
};
