/*
 * Declares the store behind CLanguageSupport: one map of texts, with the file and language they
 * were last loaded from, all guarded by one lock.
 */
#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"

#include <map>

class CXmlNode;
class Location;

// The lock is held for the whole of a load, so a reader never sees half a language.
class CLanguageSupportImpl final : public CLanguageSupport
{
public:
    bool HasText(std::wstring_view key) const override;
    void SetLanguageFromFile(const std::wstring& path, const std::wstring& language, bool keep) override;
    void SetLanguageFromBinaryFile(const std::wstring& path, bool keep) override;
    void SetLanguageFromString(const std::wstring& xml, const std::wstring& language, bool keep) override;
    std::wstring GetText(std::wstring_view key) const override;
    std::wstring GetErrorTextKey(ErrorCode code) const override;
    std::wstring GetLanguageId() const override;
    void Clear() override;
    void SetMissingTextPrefix(std::wstring_view prefix) override;
    void AddText(std::wstring_view key, std::wstring_view text) override;

private:
    // Both loaders are called with m_lock held, and set m_language but not m_file, which is left
    // to the caller.
    void LoadDocument(const Location& location, const CXmlNode& document, const std::wstring& language, bool keep);
    void LoadBinary(std::string_view bytes);

    Threading::CCriticalSection m_lock;
    // Empty after Clear and after a load from a string, so that the next load from a file is
    // carried out.
    std::wstring m_file;
    std::wstring m_language;
    // The transparent comparison lets a wstring_view be looked up without building a wstring.
    std::map<std::wstring, std::wstring, std::less<>> m_texts;
    std::wstring m_missingTextPrefix = L"##";
};
