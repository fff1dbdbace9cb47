#pragma once

#include "modemaccess/IHARTSettings.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

// The settings text ends up in stored projects, so its form must stay readable:
//     HARTSettings1;AccessMode=Direct;Port=COM3;End
// A character of a key or value that is not printable ASCII, or is one of "%;=", is written as % and four hex digits.
class CHARTSettings final : public IHARTSettings
{
public:
    const char* GetValue(const wchar_t* key) const override;
    void SetValue(const wchar_t* key, const wchar_t* value) override;
    void GetSettingsText(BSTR* text) const override;
    bool SetSettingsText(const wchar_t* text) override;

private:
    mutable std::mutex m_lock;
    std::map<std::wstring, std::wstring> m_values;
    // Every value ever handed out: one thread may still be reading it while another changes the setting.
    mutable std::set<std::string> m_handedOut;
};
