/*
 * Scans and patches XML text without a parser. One part looks for a document type in text or raw
 * file bytes, passing over comments and processing instructions; the other writes a missing
 * attribute into the start tag of an element's text.
 */
#include "dtmbaselibrary/foundation/XmlText.h"

#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr auto kNowhere = std::wstring_view::npos;

std::wstring_view After(std::wstring_view text, std::wstring_view mark, size_t from = 0)
{
    const size_t position = text.find(mark, from);
    // Not found and nothing left both give an empty view, which ends the callers' loops.
    return position == kNowhere ? std::wstring_view() : text.substr(position + mark.size());
}

// Exact for UTF-16. Other encodings keep their ASCII characters, which is all that markup is made of.
std::wstring DecodeMarkup(std::string_view bytes)
{
    const bool littleEndian = bytes.starts_with("\xFF\xFE") || (bytes.size() > 1 && bytes[1] == '\0');
    const bool bigEndian = bytes.starts_with("\xFE\xFF") || bytes.starts_with('\0');
    const size_t width = littleEndian || bigEndian ? 2 : 1;

    std::wstring text;
    for (size_t i = 0; i + width <= bytes.size(); i += width) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto last = static_cast<unsigned char>(bytes[i + width - 1]);
        // Both flags can hold, and then big-endian wins: 00 00 00 3C gives the units 0, which is
        // dropped, and 0x3C, which is "<".
        const int unit = bigEndian ? first << 8 | last : littleEndian ? last << 8 | first : first;
        if (unit != 0) // the upper halves of UCS-4
            text += static_cast<wchar_t>(unit);
    }
    return text;
}

bool StartTagHas(std::wstring_view element, std::wstring_view name)
{
    // The space and the equals sign keep "xmlns" from matching "xmlns:a=". Quoted values are
    // skipped whole, so neither a ">" nor a similar text inside one counts.
    const std::wstring key = L" " + std::wstring(name) + L"=";
    for (auto rest = element; !rest.empty() && rest.front() != L'>';) {
        if (rest.starts_with(key))
            return true;
        const bool quoted = rest.front() == L'"' || rest.front() == L'\'';
        rest = quoted ? After(rest, rest.substr(0, 1), 1) : rest.substr(1);
    }
    return false;
}

} // namespace

std::wstring PrefixOf(std::wstring_view name)
{
    const size_t colon = name.find(L':');
    return std::wstring(name.substr(0, colon == kNowhere ? 0 : colon));
}

std::wstring DeclarationOf(std::wstring_view prefix)
{
    return prefix.empty() ? L"xmlns" : L"xmlns:" + std::wstring(prefix);
}

bool HasDocumentType(std::wstring_view xml)
{
    // The first "<" that opens neither an instruction nor a comment decides: "!" means a document
    // type, anything else the root element. In <?xml?><!DOCTYPE a> the instruction is skipped and
    // "!DOCTYPE" gives true.
    for (auto rest = After(xml, L"<"); !rest.empty(); rest = After(rest, L"<")) {
        if (rest.starts_with(L'?'))
            rest = After(rest, L"?>", 1);
        else if (rest.starts_with(L"!--"))
            rest = After(rest, L"-->", 3);
        else
            return rest.starts_with(L'!');
    }
    return false;
}

bool HasDocumentType(std::string_view bytes)
{
    return HasDocumentType(DecodeMarkup(bytes));
}

void AddToStartTag(std::wstring& element, std::wstring_view name, std::wstring_view value)
{
    if (StartTagHas(element, name))
        return;
    // In "<a>" the name ends at 2, so the attribute lands directly before the ">".
    const size_t nameEnd = std::min(element.find_first_of(L" />"), element.size());
    element.insert(nameEnd, L" " + std::wstring(name) + L"=\"" + EscapeXml(value) + L"\"");
}
