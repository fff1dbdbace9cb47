#pragma once

#include <string_view>

enum class LogLevel
{
    Error = 1,
    Warning = 2,
    Info = 3,
    Trace = 4,
    LibraryTrace = 5,
};

enum class LogCategory
{
    Default = 0,
    Direct = 1,
    Communication = 2,
};

enum class LogFormat
{
    Text = 1,
    Xml = 2,
};

enum class LogXmlLayout
{
    LogEntry = 0,
    Log4Net = 1,
};

// The log of the module. It drops every entry until it is configured. Any thread may call it, and it never
// throws. Most code writes through the one-line calls of Log.h.
class CLogger
{
public:
    // An entry of the category Direct, which no threshold holds back.
    virtual bool Trace(std::wstring_view text) noexcept = 0;

    // True when the entry was written.
    virtual bool Log(LogCategory category, LogLevel level, std::wstring_view source, std::wstring_view location,
                     std::wstring_view message, std::wstring_view details) noexcept = 0;
    virtual bool Log(LogLevel level, std::wstring_view source, std::wstring_view location, std::wstring_view message,
                     std::wstring_view details) noexcept = 0;

    // Takes a Configuration element and tells whether the logger is enabled. Only the first success counts.
    virtual bool Configure(std::wstring_view configuration) noexcept = 0;

    // Whether such an entry would be written. Takes no lock.
    virtual bool Admits(LogCategory category, LogLevel level) const noexcept = 0;

    virtual ~CLogger() = default;
};

CLogger* GetLogger();
