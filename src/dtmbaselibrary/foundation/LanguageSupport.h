#pragma once

#include "dtmbaselibrary/foundation/ErrorCode.h"

#include <string>
#include <string_view>

// The user-visible texts by key, for one language at a time. Any thread may call it.
// A language is an LCID in decimal. With keep, a loader adds to the texts that are there instead of replacing them.
class CLanguageSupport
{
public:
    virtual ~CLanguageSupport() = default;

    virtual bool HasText(std::wstring_view key) const = 0;
    // A language that the document does not list raises LanguageNotSupported and changes nothing.
    virtual void SetLanguageFromFile(const std::wstring& path, const std::wstring& language, bool keep) = 0;
    virtual void SetLanguageFromBinaryFile(const std::wstring& path, bool keep) = 0;
    virtual void SetLanguageFromString(const std::wstring& xml, const std::wstring& language, bool keep) = 0;
    // A key without a text comes back behind the missing-text prefix, "##" unless it was changed.
    virtual std::wstring GetText(std::wstring_view key) const = 0;
    virtual std::wstring GetErrorTextKey(ErrorCode code) const = 0;
    // Empty until a language is loaded.
    virtual std::wstring GetLanguageId() const = 0;
    virtual void Clear() = 0;
    virtual void SetMissingTextPrefix(std::wstring_view prefix) = 0;
    virtual void AddText(std::wstring_view key, std::wstring_view text) = 0;
};

CLanguageSupport* GetLanguageSupport();

std::wstring GetNLSText(std::wstring_view key);
