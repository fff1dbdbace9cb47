#pragma once

#include "dtmbaselibrary/foundation/Logger.h"

#include <windows.h>

#include <string>
#include <string_view>

// All that one entry of the log says.
struct LogRecord
{
    SYSTEMTIME localTime{};
    DWORD threadId = 0;
    LogCategory category = LogCategory::Default;
    LogLevel level = LogLevel::Error;
    std::wstring_view source;
    std::wstring_view location;
    std::wstring_view message;
    std::wstring_view details;
};

// How a record becomes a text line or an XML element. The elements are put together as text, not in a DOM:
// threads outside any apartment log too, and the logger outlives every apartment.
struct LogEntryFormat
{
    std::wstring Format(const LogRecord& record) const;

    LogFormat format = LogFormat::Text;
    std::wstring separator = L";";
    LogXmlLayout layout = LogXmlLayout::LogEntry;
};
