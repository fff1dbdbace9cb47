#pragma once

#include <string>
#include <string_view>

struct IStream;

class CStringUtilities final
{
public:
    // True when the texts are equal.
    static bool Compare(std::wstring_view a, std::wstring_view b, bool ignoreCase);
    static std::wstring ToLower(std::wstring_view text);

    // Both give the whole text when the separator does not occur.
    static std::wstring GetTextAfterLast(std::wstring_view text, wchar_t separator);
    static std::wstring GetTextBeforeFirst(std::wstring_view text, std::wstring_view separator);
    static std::wstring GetTextBeforeFirst(std::wstring_view text, wchar_t separator);

    static std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view what, std::wstring_view replacement);
    static bool Contains(std::wstring_view text, std::wstring_view part);
    static bool StartsWith(std::wstring_view text, std::wstring_view start);
    static bool EndsWith(std::wstring_view text, std::wstring_view ending);

    // The stream text: a 32-bit length in bytes, then UTF-16LE without terminator. A failed or short read or
    // write raises std::runtime_error; only a stream with nothing left at all reads as the empty text.
    static void WriteToStream(std::wstring_view text, IStream* stream);
    static std::wstring ReadFromStream(IStream* stream);
};
