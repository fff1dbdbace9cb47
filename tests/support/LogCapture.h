#pragma once

#include "dtmbaselibrary/foundation/Logger.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct LogEntry
{
    LogLevel level = LogLevel::Error;
    unsigned long threadId = 0;
    std::wstring source;
    std::wstring category;
    std::wstring location;
    std::wstring message;
    std::wstring details;
};

void PrintTo(const LogEntry& entry, std::ostream* out);

// Sees what the test program logs, at every level and from every thread, from its construction on.
// It points the real logger at a file and reads that back. A DLL has a logger of its own, which it cannot see.
class LogCapture
{
public:
    LogCapture();

    std::vector<LogEntry> Entries() const;
    std::vector<LogEntry> Entries(LogLevel level) const;
    std::vector<LogEntry> Errors() const { return Entries(LogLevel::Error); }
    std::vector<LogEntry> Warnings() const { return Entries(LogLevel::Warning); }

    // Whether the location, the message or the details of an entry contain the text.
    bool Contains(std::wstring_view text) const;
    // The same for an entry that another thread is about to write. Pumps messages while it waits.
    bool WaitFor(std::wstring_view text) const;

    // Forgets the entries so far.
    void Clear();

private:
    std::size_t m_start = 0;
};

// These put process-wide state back to how a fresh process has it. No other thread may be using it.
void ResetLogger();
void ResetLanguageTexts();
