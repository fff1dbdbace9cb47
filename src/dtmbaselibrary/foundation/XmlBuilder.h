#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

// Builds a document element by element. For one thread.
class CXmlBuilder
{
public:
    // A new document. When MSXML cannot be created, every operation raises E_POINTER.
    CXmlBuilder();

    // Continues an existing document at the given node.
    CXmlBuilder(CXmlDocument document, CXmlNode current);

    // The new element is appended to the current node and becomes the current node.
    void AddElement(std::wstring_view name);
    void AddElementNS(std::wstring_view name, std::wstring_view namespaceUri);

    void SetAttribute(std::wstring_view name, std::wstring_view value);

    // The parent of the current node becomes the current node.
    void CloseElement();

    std::wstring GetXML() const;

private:
    const CXmlNode& InsertionPoint() const;

    CXmlDocument m_document;
    CXmlNode m_current;
};
