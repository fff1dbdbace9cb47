/*
 * Offers free functions over the XML classes for loading a document and for reading or setting a
 * single value by XPath.
 */
#include "uiframework/XmlFunctions.h"

CXmlDocument LoadXmlDocumentFromFile(std::wstring_view path)
{
    return CXmlDocument::TryFromFile(path);
}

CXmlDocument LoadXmlDocumentFromString(std::wstring_view text)
{
    return CXmlDocument::TryFromString(text);
}

std::wstring GetXPathValue(const CXmlNode& node, std::wstring_view path, std::wstring_view defaultText)
{
    const CXmlNode found = node.SelectOne(path);
    // A node that is found supplies its own value, even an empty one; the default is for a path
    // without a match.
    return found ? found.Value() : std::wstring(defaultText);
}

bool SetXPathAttribute(const CXmlNode& node, std::wstring_view path, std::wstring_view name, std::wstring_view value)
{
    if (!node)
        return false;
    node.SelectOne(path).SetAttribute(name, value);
    return true;
}
