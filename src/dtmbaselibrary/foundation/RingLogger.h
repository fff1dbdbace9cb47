#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/LogEntryFormat.h"
#include "dtmbaselibrary/foundation/LogFileRing.h"
#include "dtmbaselibrary/foundation/Logger.h"

#include <atomic>

class CXmlNode;

// Writes each entry at once to a ring of files, or to the debugger when it has no file to write to.
class CRingLogger final : public CLogger
{
public:
    bool Trace(std::wstring_view text) noexcept override;
    bool Log(LogCategory category, LogLevel level, std::wstring_view source, std::wstring_view location,
             std::wstring_view message, std::wstring_view details) noexcept override;
    bool Log(LogLevel level, std::wstring_view source, std::wstring_view location, std::wstring_view message,
             std::wstring_view details) noexcept override;
    bool Configure(std::wstring_view configuration) noexcept override;
    bool Admits(LogCategory category, LogLevel level) const noexcept override;

private:
    LogLevel Threshold(LogCategory category) const;
    bool OpenOutput(const CXmlNode& document);
    void WriteHeader(std::wstring_view configuration);
    bool Write(const std::wstring& entry);

    Threading::CCriticalSection m_lock;
    // The levels do not change once this is set, so they are read without the lock.
    std::atomic<bool> m_enabled = false;
    LogLevel m_generalLevel = LogLevel::Warning;
    LogLevel m_communicationLevel = LogLevel::Warning;
    LogEntryFormat m_format;
    CLogFileRing::Settings m_fileSettings;
    CLogFileRing m_files;
};
