#pragma once

#include "dtmbaselibrary/foundation/NamespaceManager.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

// Walks the values of the nodes that one pattern selects in an XML text. For one thread.
class CXmlNodeValueEnumerator
{
public:
    // Throws what the loader throws.
    void Initialize(std::wstring_view xml, std::wstring_view xpath, bool validate,
                    const INamespaceManager& namespaces = NoNamespaces());

    // Starts again before the first node.
    void Reset();

    // False at the end.
    bool MoveNext();

    // Raises E_POINTER when there is no current node.
    std::wstring GetValue() const;

private:
    CXmlDocument m_document;
    std::wstring m_xpath;
    std::vector<CXmlNode> m_nodes;
    size_t m_next = 0;
    CXmlNode m_current;
};
