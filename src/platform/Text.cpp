/*
 * Converts text between UTF-16 and 8-bit encodings and prepares it for XML. The four conversions
 * differ only in the code page that they hand to Decode or Encode. The two XML functions share
 * IsXmlCharacter, which judges a UTF-16 unit together with its neighbour, and replace what it
 * rejects.
 */
#include "platform/Text.h"

#include <windows.h>

namespace {

constexpr wchar_t kReplacementCharacter = L'\xFFFD';

std::wstring Decode(UINT codePage, std::string_view text)
{
    const int length = static_cast<int>(text.size());
    // The first call only measures and the second one fills. Since the length is passed
    // explicitly, embedded zeros are kept and no terminator is counted. An empty text measures 0
    // and stays empty.
    std::wstring wide(MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Encode(UINT codePage, std::wstring_view text)
{
    const auto convert = [&](char* bytes, std::size_t size) {
        // The last two arguments must be null for CP_UTF8, or the call fails.
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes,
                                   static_cast<int>(size), nullptr, nullptr);
    };
    std::string bytes(convert(nullptr, 0), '\0');
    convert(bytes.data(), bytes.size());
    return bytes;
}

std::wstring_view XmlReferenceFor(wchar_t character)
{
    struct Reference
    {
        wchar_t character;
        std::wstring_view text;
    };
    // A parser turns a literal tab or line end in an attribute value into a blank.
    static constexpr Reference kReferences[] = {
        {L'&', L"&amp;"},   {L'<', L"&lt;"},  {L'>', L"&gt;"},   {L'"', L"&quot;"},
        {L'\'', L"&apos;"}, {L'\t', L"&#9;"}, {L'\n', L"&#10;"}, {L'\r', L"&#13;"},
    };
    for (const Reference& reference : kReferences) {
        if (reference.character == character)
            return reference.text;
    }
    return {};
}

// A surrogate is valid only as half of a pair: D83D followed by DE00 passes at both indexes, while
// D83D followed by 'a' fails. The index must lie within the text.
bool IsXmlCharacter(std::wstring_view text, std::size_t index)
{
    const wchar_t character = text[index];
    if (IS_HIGH_SURROGATE(character))
        return index + 1 < text.size() && IS_LOW_SURROGATE(text[index + 1]);
    if (IS_LOW_SURROGATE(character))
        return index > 0 && IS_HIGH_SURROGATE(text[index - 1]);
    // The upper bound U+FFFD shuts out U+FFFE and U+FFFF, which XML forbids. Below the blank, only
    // tab, line feed and carriage return pass.
    return (character >= L' ' && character <= kReplacementCharacter) || character == L'\t' || character == L'\n' ||
           character == L'\r';
}

} // namespace

std::wstring Widen(std::string_view text)
{
    return Decode(CP_ACP, text);
}

std::string Narrow(std::wstring_view text)
{
    return Encode(CP_ACP, text);
}

std::wstring FromUtf8(std::string_view text)
{
    return Decode(CP_UTF8, text);
}

std::string ToUtf8(std::wstring_view text)
{
    return Encode(CP_UTF8, text);
}

std::wstring EscapeXml(std::wstring_view text)
{
    std::wstring escaped;
    // Only a starting size, as each reference is longer than the character that it replaces: "&"
    // grows to five characters.
    escaped.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (const std::wstring_view reference = XmlReferenceFor(text[index]); !reference.empty())
            escaped += reference;
        else
            escaped += IsXmlCharacter(text, index) ? text[index] : kReplacementCharacter;
    }
    return escaped;
}

std::wstring ReplaceNonXmlCharacters(std::wstring_view text)
{
    std::wstring replaced(text);
    for (std::size_t index = 0; index < text.size(); ++index) {
        // One unit is exchanged for one unit, so the length and the other positions stay as they
        // are.
        if (!IsXmlCharacter(text, index))
            replaced[index] = kReplacementCharacter;
    }
    return replaced;
}
