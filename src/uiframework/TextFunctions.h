#pragma once

#include <string>
#include <string_view>

// The framework's small functions on texts.
namespace text {

// These remove tabs, line feeds, carriage returns and blanks.
std::wstring TrimLeft(std::wstring_view text);
std::wstring TrimRight(std::wstring_view text);
std::wstring Trim(std::wstring_view text);

// Up to the first of any of the characters; the whole text when none occurs.
std::wstring PartBefore(std::wstring_view text, std::wstring_view characters);

// Empty unless the text holds the whole part.
std::wstring Middle(std::wstring_view text, size_t start, size_t length);

std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view pattern, std::wstring_view replacement);
bool Contains(std::wstring_view text, std::wstring_view pattern);
bool StartsWith(std::wstring_view text, std::wstring_view pattern);
bool EndsWith(std::wstring_view text, std::wstring_view pattern);

// With exactly one separator at the joint, whichever of the two texts brings one along.
std::wstring Join(std::wstring_view left, std::wstring_view right, std::wstring_view separator);

} // namespace text
