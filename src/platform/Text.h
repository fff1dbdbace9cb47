#pragma once

#include <string>
#include <string_view>

// Between UTF-16 and the system's 8-bit code page.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

// Makes a text safe as XML content or as an attribute value in either kind of quotes, so that a parser gives it back
// unchanged. A character that XML cannot hold at all becomes U+FFFD.
std::wstring EscapeXml(std::wstring_view text);

// Only that replacement, for a text that a DOM is going to escape.
std::wstring ReplaceNonXmlCharacters(std::wstring_view text);
