#pragma once

#include <optional>
#include <string>

// The "Logger" entry of DTMSettings.xml.
struct LoggerSettings
{
    std::wstring level;
    std::wstring fileName;
    std::wstring truncate;
};

// Nothing when the file is missing, is broken or has no such entry.
std::optional<LoggerSettings> LoadLoggerSettings(const std::wstring& path);

// Points the logger at the file, in the user's log folder, which this creates.
void ConfigureLogger(const LoggerSettings& settings);
