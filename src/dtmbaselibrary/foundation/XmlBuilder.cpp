/*
 * Builds an XML tree through a cursor: each added element goes in at the cursor and becomes it,
 * and closing moves the cursor to the parent.
 */
#include "dtmbaselibrary/foundation/XmlBuilder.h"

CXmlBuilder::CXmlBuilder() : m_document(CXmlDocument::Create()) {}

CXmlBuilder::CXmlBuilder(CXmlDocument document, CXmlNode current)
    : m_document(std::move(document)), m_current(std::move(current))
{}

void CXmlBuilder::AddElement(std::wstring_view name)
{
    m_current = InsertionPoint().AppendElement(name);
}

void CXmlBuilder::AddElementNS(std::wstring_view name, std::wstring_view namespaceUri)
{
    m_current = InsertionPoint().Append(m_document.CreateElement(name, namespaceUri));
}

void CXmlBuilder::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    m_current.SetAttribute(name, value);
}

void CXmlBuilder::CloseElement()
{
    // Closing the root leaves the document node current; one more close leaves an empty reference,
    // for which InsertionPoint falls back to the document.
    if (m_current)
        m_current = m_current.Parent();
}

std::wstring CXmlBuilder::GetXML() const
{
    return m_document.Xml();
}

const CXmlNode& CXmlBuilder::InsertionPoint() const
{
    return m_current ? m_current : m_document;
}
