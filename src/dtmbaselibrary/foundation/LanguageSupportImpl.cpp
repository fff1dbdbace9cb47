/*
 * Fills one map of texts from an XML file, an XML string or a binary file, and answers lookups
 * from it. Both XML loads go through LoadDocument, the binary one through ReadBinaryFile and
 * LoadBinary; they store through AddText, so a later text replaces an earlier one for the same
 * key. m_file remembers the loaded path, to spare a second reading. Loads call Clear and AddText
 * with m_lock already held, which works only because a critical section can be entered again by
 * its thread.
 */
#include "dtmbaselibrary/foundation/LanguageSupportImpl.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/XMLLoaderImpl.h"
#include "dtmbaselibrary/foundation/XPath.h"
#include "platform/Handle.h"

#include <cstring>
#include <optional>

namespace {

constexpr const wchar_t* kSetLanguage = L"CLanguageSupportImpl::SetLanguage";

// Empty when the file opens but cannot be read.
std::string ReadBinaryFile(const std::wstring& path)
{
    const UniqueHandle file = AdoptFileHandle(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw CBaseException(kSetLanguage, static_cast<ErrorCode>(GetLastError()));

    LARGE_INTEGER size{};
    GetFileSizeEx(file.get(), &size);
    // ReadFile takes a 32-bit count, so a file of 4 GB or more is refused.
    if (size.HighPart != 0)
        throw CBaseException(kSetLanguage, ErrorCode::OutOfMemory);

    std::string bytes(size.LowPart, '\0');
    DWORD read = 0;
    bytes.resize(ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr) ? read : 0);
    return bytes;
}

std::optional<std::uint32_t> TakeNumber(std::string_view& bytes)
{
    std::uint32_t number = 0;
    // Too few bytes leave the view untouched. The copy through memcpy is needed because the number
    // may stand at an unaligned address.
    if (bytes.size() < sizeof number)
        return std::nullopt;
    std::memcpy(&number, bytes.data(), sizeof number);
    bytes.remove_prefix(sizeof number);
    return number;
}

// A length in code units, that many units and a terminator.
std::optional<std::wstring> TakeText(std::string_view& bytes)
{
    const std::optional<std::uint32_t> length = TakeNumber(bytes);
    // Equality is refused too, to leave room for the terminator: with 10 bytes left, which is 5
    // units, the longest accepted length is 4.
    if (!length || *length >= bytes.size() / sizeof(wchar_t))
        return std::nullopt;

    std::wstring text(*length, L'\0');
    std::memcpy(text.data(), bytes.data(), *length * sizeof(wchar_t));
    bytes.remove_prefix((*length + 1) * sizeof(wchar_t));
    // A null inside the counted units ends the text early.
    return text.substr(0, text.find(L'\0'));
}

} // namespace

bool CLanguageSupportImpl::HasText(std::wstring_view key) const
{
    CAutoLock lock(m_lock);
    return m_texts.contains(key);
}

void CLanguageSupportImpl::SetLanguageFromFile(const std::wstring& path, const std::wstring& language, bool keep)
{
    RethrowFailures(L"CLanguageSupportImpl::SetLanguageFromFile", [&] {
        CAutoLock lock(m_lock);
        // The same file in the same language is not read again, whatever keep says.
        if (path == m_file && language == m_language)
            return;

        CXMLLoaderImpl loader;
        loader.SetResolveExternals(true);
        const CXmlDocument document = loader.LoadFromFile(path, false, NoNamespaces());
        if (!document)
            throw CBaseException(kSetLanguage, ErrorCode::MissingResource);

        LoadDocument(kSetLanguage, document, language, keep);
        // Set after the load, because Clear inside LoadDocument empties m_file.
        m_file = path;
    });
}

void CLanguageSupportImpl::SetLanguageFromBinaryFile(const std::wstring& path, bool keep)
{
    RethrowFailures(L"CLanguageSupportImpl::SetLanguageFromBinaryFile", [&] {
        CAutoLock lock(m_lock);
        // The path alone decides here, since a binary file carries its own language id.
        if (path == m_file)
            return;

        // Read before Clear, so that a file that cannot be opened leaves the current texts in
        // place.
        const std::string bytes = ReadBinaryFile(path);
        if (!keep)
            Clear();
        LoadBinary(bytes);
        m_file = path;
    });
}

void CLanguageSupportImpl::SetLanguageFromString(const std::wstring& xml, const std::wstring& language, bool keep)
{
    constexpr const wchar_t* kName = L"CLanguageSupportImpl::SetLanguageFromString";
    RethrowFailures(kName, [&] {
        CAutoLock lock(m_lock);
        LoadDocument(kName, CXMLLoaderImpl().LoadFromString(xml, false, NoNamespaces()), language, keep);
        // The texts no longer stem from one file alone, so the next load from a file must not be
        // skipped.
        m_file.clear();
    });
}

std::wstring CLanguageSupportImpl::GetText(std::wstring_view key) const
{
    CAutoLock lock(m_lock);
    const auto found = m_texts.find(key);
    // With the default prefix, a missing key "Save" comes back as "##Save".
    return found != m_texts.end() ? found->second : m_missingTextPrefix + std::wstring(key);
}

std::wstring CLanguageSupportImpl::GetErrorTextKey(ErrorCode code) const
{
    return L"ERROR_TEXT_" + std::to_wstring(static_cast<unsigned>(code));
}

std::wstring CLanguageSupportImpl::GetLanguageId() const
{
    CAutoLock lock(m_lock);
    return m_language;
}

void CLanguageSupportImpl::Clear()
{
    CAutoLock lock(m_lock);
    m_texts.clear();
    m_file.clear();
    m_language.clear();
}

void CLanguageSupportImpl::SetMissingTextPrefix(std::wstring_view prefix)
{
    CAutoLock lock(m_lock);
    m_missingTextPrefix = prefix;
}

void CLanguageSupportImpl::AddText(std::wstring_view key, std::wstring_view text)
{
    CAutoLock lock(m_lock);
    m_texts[std::wstring(key)] = text;
}

void CLanguageSupportImpl::LoadDocument(const Location& location, const CXmlNode& document,
                                        const std::wstring& language, bool keep)
{
    // Translates the LCID into the document's own code for the language. This comes before Clear,
    // so an unlisted language leaves the current texts as they are.
    const CXmlNode code = document.SelectOne(L"//languages/language[@lcid=" + XPathLiteral(language) + L"]/@code");
    if (!code)
        throw CBaseException(location, ErrorCode::LanguageNotSupported, language);

    if (!keep)
        Clear();
    for (const CXmlNode& locale : document.SelectAll(L"//locale[@code=" + XPathLiteral(code.Value()) + L"]")) {
        // The key is an attribute of the locale's parent element; a locale whose parent has none
        // is skipped.
        if (const CXmlNode key = locale.SelectOne(L"../@key"))
            AddText(key.Value(), locale.Text());
    }
    // Comes after Clear, which would empty it again.
    m_language = language;
}

// The language id, then pairs of key and text. The first pair that is cut short ends the reading.
void CLanguageSupportImpl::LoadBinary(std::string_view bytes)
{
    const std::optional<std::uint32_t> language = TakeNumber(bytes);
    // Without an id and at least one byte after it, nothing is stored and m_language is left
    // alone.
    if (!language || bytes.empty())
        return;

    m_language = std::to_wstring(*language);
    while (const std::optional<std::wstring> key = TakeText(bytes)) {
        const std::optional<std::wstring> text = TakeText(bytes);
        // A key whose text is cut short is dropped; the pairs before it stay.
        if (!text)
            break;
        AddText(*key, *text);
    }
}

CLanguageSupport* GetLanguageSupport()
{
    static CLanguageSupportImpl texts;
    return &texts;
}

std::wstring GetNLSText(std::wstring_view key)
{
    return GetLanguageSupport()->GetText(key);
}
