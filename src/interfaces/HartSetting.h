#pragma once

// The keys of the HART communication settings, and the values that are not numbers or port names, as GetValue and
// SetValue pass them.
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
