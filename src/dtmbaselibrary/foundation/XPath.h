#pragma once

#include <string>
#include <string_view>

// The patterns that CXmlNode selects with are XPath 1.0, except that
//  - a name matches as the document writes it: "FDT" finds that element in a default namespace too, and
//    "@fdt:tag" needs no declaration;
//  - a prefix that the document's namespace manager declared matches by namespace, whatever prefix the
//    document uses for it, and also matches a node that was created by that prefixed name alone;
//  - a bare position counts from 0: "Item[0]" is the first.

// Any text as a string expression of a pattern: L"//Item[@id=" + XPathLiteral(id) + L"]".
std::wstring XPathLiteral(std::wstring_view text);

// The plain XPath 1.0 expression that means the same as a pattern. It uses no prefix, so it selects the same
// nodes however a DOM resolves them. `selectionNamespaces` reads "xmlns:a='uri' xmlns:b='uri' ".
std::wstring PatternToXPath(std::wstring_view pattern, std::wstring_view selectionNamespaces);
