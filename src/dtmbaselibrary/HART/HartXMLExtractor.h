#pragma once

#include "dtmbaselibrary/foundation/NamespaceManager.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

#include <cstdint>

// Reads one request of a Device DTM. An attribute is found by its name, anywhere in the document. For one thread.
class CHartXMLExtractor
{
public:
    CHartXMLExtractor();

    void LoadXML(std::wstring_view request);

    CXmlNode GetRoot() const;
    // The name of the request, with its prefix when it has one.
    std::wstring GetFirstChildName() const;
    CXmlNode GetNode(std::wstring_view xpath, bool mustExist) const;

    // Empty when the request has none.
    std::wstring GetByteArray() const;
    // These throw for a missing attribute, and for a number that is no byte.
    std::uint8_t GetCommandNumber() const;
    std::wstring GetCommunicationReference() const;
    std::uint8_t GetShortAddress() const;

private:
    const CXmlDocument& Document(const wchar_t* caller) const;
    std::uint8_t GetByte(std::wstring_view xpath) const;

    CXmlDocument m_document;
    CNamespaceManager m_namespaces;
};
