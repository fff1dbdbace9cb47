/*
 * Small text helpers that take views and return new strings, so no result refers to its argument.
 * The trimming and cutting functions must each deal with npos, the answer of a search that finds
 * nothing.
 */
#include "uiframework/TextFunctions.h"

#include "dtmbaselibrary/foundation/StringUtilities.h"

#include <algorithm>

namespace text {

namespace {

constexpr std::wstring_view kBlanks = L"\t\n\r ";

} // namespace

std::wstring TrimLeft(std::wstring_view text)
{
    // For blanks alone the search gives npos, on which substr would throw; the minimum turns it
    // into the size, hence an empty text.
    return std::wstring(text.substr(std::min(text.find_first_not_of(kBlanks), text.size())));
}

std::wstring TrimRight(std::wstring_view text)
{
    const size_t last = text.find_last_not_of(kBlanks);
    return std::wstring(text.substr(0, last == text.npos ? 0 : last + 1));
}

std::wstring Trim(std::wstring_view text)
{
    return TrimLeft(TrimRight(text));
}

std::wstring PartBefore(std::wstring_view text, std::wstring_view characters)
{
    return std::wstring(text.substr(0, text.find_first_of(characters)));
}

std::wstring Middle(std::wstring_view text, size_t start, size_t length)
{
    // Compared by subtraction because start + length could overflow; the first test keeps size -
    // start from wrapping.
    const bool fits = start <= text.size() && length <= text.size() - start;
    return fits ? std::wstring(text.substr(start, length)) : std::wstring();
}

std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view pattern, std::wstring_view replacement)
{
    return CStringUtilities::ReplaceFirst(text, pattern, replacement);
}

bool Contains(std::wstring_view text, std::wstring_view pattern)
{
    return text.find(pattern) != text.npos;
}

bool StartsWith(std::wstring_view text, std::wstring_view pattern)
{
    return text.starts_with(pattern);
}

bool EndsWith(std::wstring_view text, std::wstring_view pattern)
{
    return text.ends_with(pattern);
}

std::wstring Join(std::wstring_view left, std::wstring_view right, std::wstring_view separator)
{
    // At most one separator goes from each side: "a;" and ";b" with ";" give "a;b", just as "a"
    // and "b" do.
    if (left.ends_with(separator))
        left.remove_suffix(separator.size());
    if (right.starts_with(separator))
        right.remove_prefix(separator.size());
    return std::wstring(left).append(separator).append(right);
}

} // namespace text
