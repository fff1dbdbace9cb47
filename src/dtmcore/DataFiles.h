#pragma once

#include <string>
#include <string_view>

// The files that lie beside the library.
namespace DataFile {

inline constexpr std::wstring_view kLoggerSettings = L"DTMSettings.xml";
inline constexpr std::wstring_view kTexts = L"NLSFile.xml";
inline constexpr std::wstring_view kFunctions = L"Function.xml";
inline constexpr std::wstring_view kInformation = L"DtmInformation.xml";
inline constexpr std::wstring_view kHelp = L"Help_en.chm";

std::wstring PathOf(std::wstring_view name);

// A folder of that name does not count.
bool Exists(const std::wstring& path);

} // namespace DataFile

// The library's folder, ending in a backslash.
std::wstring GetModuleFolder();
