#pragma once

#include <wtypes.h>

// The keys of the HART communication settings, and the values that are not numbers or port names.
namespace HartSetting {

inline constexpr wchar_t kPort[] = L"Port";
inline constexpr wchar_t kAccessMode[] = L"AccessMode";
inline constexpr wchar_t kPreambles[] = L"Preambles";
inline constexpr wchar_t kMaster[] = L"Master";
inline constexpr wchar_t kRetries[] = L"Retries";
inline constexpr wchar_t kScanStartAddress[] = L"ScanStartAddress";
inline constexpr wchar_t kScanEndAddress[] = L"ScanEndAddress";

inline constexpr wchar_t kDirect[] = L"Direct";
inline constexpr wchar_t kEmulated[] = L"Emulated";
inline constexpr wchar_t kPrimaryMaster[] = L"Primary Master";
inline constexpr wchar_t kSecondaryMaster[] = L"Secondary Master";

} // namespace HartSetting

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
