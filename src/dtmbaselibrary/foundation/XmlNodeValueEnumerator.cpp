/*
 * Loads a text once, selects all matching nodes on each Reset and hands out one value per
 * MoveNext.
 */
#include "dtmbaselibrary/foundation/XmlNodeValueEnumerator.h"

#include "dtmbaselibrary/foundation/XMLLoader.h"

void CXmlNodeValueEnumerator::Initialize(std::wstring_view xml, std::wstring_view xpath, bool validate,
                                         const INamespaceManager& namespaces)
{
    m_document = GetXMLLoader().LoadFromString(xml, validate, namespaces);
    m_xpath = xpath;
    Reset();
}

void CXmlNodeValueEnumerator::Reset()
{
    m_nodes = m_document.SelectAll(m_xpath);
    m_next = 0;
    m_current = {};
}

bool CXmlNodeValueEnumerator::MoveNext()
{
    // After the last node the current one becomes empty, and further calls keep returning false
    // until a Reset.
    m_current = m_next < m_nodes.size() ? m_nodes[m_next++] : CXmlNode();
    return static_cast<bool>(m_current);
}

std::wstring CXmlNodeValueEnumerator::GetValue() const
{
    return m_current.Value();
}
