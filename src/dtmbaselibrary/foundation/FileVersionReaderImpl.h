/*
 * Keeps one file's version resource in memory between an open and the getters, which all read from
 * that copy.
 */
#pragma once

#include "dtmbaselibrary/foundation/FileVersionReader.h"

#include <vector>

// Reads the texts of the resource's first translation.
class CFileVersionReaderImpl final : public CFileVersionReader
{
public:
    bool OpenForCLSID(REFCLSID clsid) override;
    bool OpenForModule(HMODULE module) override;
    bool OpenFile(const std::wstring& path) override;

    std::wstring GetFileVersion() const override;
    std::wstring GetProductVersion() const override;
    std::wstring GetProductName() const override;

private:
    std::wstring GetValue(const wchar_t* name) const;
    std::wstring GetVersion(const wchar_t* name) const;

    // Ends in a backslash, ready for a value name. It means something only while m_block is
    // filled.
    std::wstring m_queryPrefix;
    std::vector<BYTE> m_block; // empty while nothing is open
};
