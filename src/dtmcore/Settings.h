#pragma once

#include "dtmbaselibrary/frame/StringObject.h"
#include "modemaccess/IHARTSettings.h"

#include <optional>

// The DTM's view of the HART settings, which the modem access keeps, and their copy in the data set. Frame's thread.
class CSettings
{
public:
    // Writes the defaults.
    explicit CSettings(IHARTSettings& settings);

    std::optional<std::wstring> GetValue(const wchar_t* key) const;
    void SetValue(const wchar_t* key, const wchar_t* value);

    IPersistence& GetStoredText() { return m_storedText; }
    // False, with the settings unchanged, when there is a stored text that cannot be read. Another version may be able
    // to read it, so UpdateStoredText then leaves it alone until a value is set.
    bool ApplyStoredText();
    void UpdateStoredText();

private:
    IHARTSettings& m_settings;
    CStringObject m_storedText;
    bool m_keepStoredText = false;
};
