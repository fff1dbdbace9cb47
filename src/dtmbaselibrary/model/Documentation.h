#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

// The document of IDtmDocumentation::GetDocumentation, which the derived DTM fills. For one thread.
class CDocumentation
{
public:
    // Starts a new document whose DocumentVariables element is empty.
    void Create(std::wstring_view title, std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                std::wstring_view date, std::wstring_view variablesName);

    // The document, and the element in it that takes the variables. Both are empty before Create.
    CXmlDocument GetDocument() const { return m_document; }
    CXmlNode GetVariables() const { return m_variables; }

    // The empty text before Create.
    std::wstring GetXML() const;

private:
    CXmlDocument m_document;
    CXmlNode m_variables;
};
