#pragma once

// The little that the XML layer reads in XML text itself, before or after the DOM has it.

#include <string>
#include <string_view>

// "fdt" of "fdt:tag"; empty for a name without prefix.
std::wstring PrefixOf(std::wstring_view name);

// The name of the attribute that declares a prefix, or the default namespace for the empty one.
std::wstring DeclarationOf(std::wstring_view prefix);

// Whether the prolog holds a document type declaration.
bool HasDocumentType(std::wstring_view xml);

// The same for the bytes of a file, in UTF-16 or in an encoding that extends ASCII.
bool HasDocumentType(std::string_view bytes);

// Adds an attribute to the start tag that an element's text begins with, unless the tag has one of that name.
void AddToStartTag(std::wstring& element, std::wstring_view name, std::wstring_view value);
