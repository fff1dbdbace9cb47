#include "dtmbaselibrary/foundation/StringUtilities.h"

#include "dtmbaselibrary/foundation/StreamIo.h"

#include <cwchar>
#include <new>
#include <stdexcept>

namespace {

void CheckWritten(HRESULT result)
{
    if (result != S_OK)
        throw std::runtime_error("CStringUtilities::WriteToStream: Failed writing to stream. HRESULT=" +
                                 std::to_string(result));
}

void CheckRead(HRESULT result)
{
    if (result != S_OK)
        throw std::runtime_error("CStringUtilities::ReadFromStream: Failed reading from stream. HRESULT=" +
                                 std::to_string(result));
}

// A stream with nothing left at all holds the empty text; one that ends inside the size is cut.
std::uint32_t ReadTextSize(IStream& stream)
{
    std::uint32_t size = 0;
    ULONG read = 0;
    const HRESULT result = stream.Read(&size, sizeof size, &read);
    if (SUCCEEDED(result) && read == 0)
        return 0;

    CheckRead(result);
    CheckRead(read == sizeof size ? S_OK : STG_E_READFAULT);
    return size;
}

} // namespace

bool CStringUtilities::Compare(std::wstring_view a, std::wstring_view b, bool ignoreCase)
{
    if (!ignoreCase || a.size() != b.size() || a.empty())
        return a == b;
    return _wcsnicmp(a.data(), b.data(), a.size()) == 0;
}

std::wstring CStringUtilities::ToLower(std::wstring_view text)
{
    std::wstring lower(text);
    CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

std::wstring CStringUtilities::GetTextAfterLast(std::wstring_view text, wchar_t separator)
{
    const std::size_t last = text.rfind(separator);
    return std::wstring(last == std::wstring_view::npos ? text : text.substr(last + 1));
}

std::wstring CStringUtilities::GetTextBeforeFirst(std::wstring_view text, std::wstring_view separator)
{
    return std::wstring(text.substr(0, text.find(separator)));
}

std::wstring CStringUtilities::GetTextBeforeFirst(std::wstring_view text, wchar_t separator)
{
    return std::wstring(text.substr(0, text.find(separator)));
}

std::wstring CStringUtilities::ReplaceFirst(std::wstring_view text, std::wstring_view what,
                                            std::wstring_view replacement)
{
    std::wstring result(text);
    if (const std::size_t at = text.find(what); at != std::wstring_view::npos)
        result.replace(at, what.size(), replacement);
    return result;
}

bool CStringUtilities::Contains(std::wstring_view text, std::wstring_view part)
{
    return text.find(part) != std::wstring_view::npos;
}

bool CStringUtilities::StartsWith(std::wstring_view text, std::wstring_view start)
{
    return text.starts_with(start);
}

bool CStringUtilities::EndsWith(std::wstring_view text, std::wstring_view ending)
{
    return text.ends_with(ending);
}

void CStringUtilities::WriteToStream(std::wstring_view text, IStream* stream)
{
    if (!stream)
        throw std::invalid_argument("CStringUtilities::WriteToStream: Stream is null");

    const auto size = static_cast<std::uint32_t>(text.size() * sizeof(wchar_t));
    CheckWritten(WriteExactly(*stream, &size, sizeof size));
    CheckWritten(WriteExactly(*stream, text.data(), size));
}

std::wstring CStringUtilities::ReadFromStream(IStream* stream)
try {
    if (!stream)
        throw std::invalid_argument("CStringUtilities::ReadFromStream: Stream is null");

    std::wstring text;
    CheckRead(ReadUtf16(*stream, ReadTextSize(*stream), text));
    return text;
} catch (const std::bad_alloc&) {
    throw std::runtime_error("CStringUtilities::ReadFromStream: Out of memory");
}
