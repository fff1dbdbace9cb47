#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

// Both load synchronously and validate nothing. The reference is empty when the document cannot be had.
CXmlDocument LoadXmlDocumentFromFile(std::wstring_view path);
CXmlDocument LoadXmlDocumentFromString(std::wstring_view text);

// The value of the first attribute that the path selects, else the default. An empty node raises E_POINTER.
std::wstring GetXPathValue(const CXmlNode& node, std::wstring_view path, std::wstring_view defaultText = {});

// Sets or adds an attribute of the first element that the path selects; false for an empty node.
bool SetXPathAttribute(const CXmlNode& node, std::wstring_view path, std::wstring_view name, std::wstring_view value);
