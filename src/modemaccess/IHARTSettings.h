#pragma once

#include "interfaces/HartSetting.h"

#include <wtypes.h>

// Texts by key; any key and any value is kept. Empty at first. Any thread.
class IHARTSettings
{
public:
    // The value in the system code page, or null when there is none. It stays valid as long as the factory lives.
    virtual const char* GetValue(const wchar_t* key) const = 0;
    // A null value is the empty text; a null key is ignored.
    virtual void SetValue(const wchar_t* key, const wchar_t* value) = 0;

    // All settings as one text, which the caller frees. Equal settings give equal texts, no settings an empty one.
    virtual void GetSettingsText(BSTR* text) const = 0;
    // Replaces all settings. A null, empty or unreadable text changes nothing and gives false.
    virtual bool SetSettingsText(const wchar_t* text) = 0;

protected:
    ~IHARTSettings() = default;
};
