#include "dtmbaselibrary/foundation/RingLogger.h"

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/FileVersionReader.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/WinOSInfo.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "platform/Text.h"

#include <optional>
#include <stdexcept>

namespace {

std::optional<std::uint32_t> ToNumber(std::wstring_view text)
try {
    return CConversions::StringToULong(text);
} catch (const std::exception&) {
    return std::nullopt;
}

// A setting is given by its name or by its number.
template <class Enum>
Enum ToSetting(std::wstring_view text, Enum (*byName)(std::wstring_view), Enum first, Enum last)
{
    const std::optional<std::uint32_t> number = ToNumber(text);
    if (number && *number >= static_cast<std::uint32_t>(first) && *number <= static_cast<std::uint32_t>(last))
        return static_cast<Enum>(*number);
    return byName(text);
}

std::optional<std::wstring> FindSetting(const CXmlNode& document, const std::wstring& name)
{
    const CXmlNode attribute = document.SelectOne(L"//Configuration/@" + name);
    return attribute ? std::optional(attribute.Value()) : std::nullopt;
}

void ReadLevel(const CXmlNode& document, const std::wstring& name, LogLevel& level)
{
    if (const auto text = FindSetting(document, name))
        level = ToSetting(*text, CTranslator::StringToLogLevel, LogLevel::Error, LogLevel::LibraryTrace);
}

void ReadFormat(const CXmlNode& document, LogEntryFormat& entry)
{
    if (const auto text = FindSetting(document, L"logFormat"))
        entry.format = ToSetting(*text, CTranslator::StringToLogFormat, LogFormat::Text, LogFormat::Xml);

    const auto details = FindSetting(document, L"logFormatDetails");
    if (details && entry.format == LogFormat::Text)
        entry.separator = *details;
    else if (details)
        entry.layout =
            ToSetting(*details, CTranslator::StringToLogFormatDetails, LogXmlLayout::LogEntry, LogXmlLayout::Log4Net);
}

} // namespace

bool CRingLogger::Trace(std::wstring_view text) noexcept
{
    return Log(LogCategory::Direct, LogLevel::Info, {}, {}, text, {});
}

bool CRingLogger::Log(LogCategory category, LogLevel level, std::wstring_view source, std::wstring_view location,
                      std::wstring_view message, std::wstring_view details) noexcept
try {
    if (!Admits(category, level))
        return false;

    CAutoLock lock(m_lock);
    LogRecord record{{}, GetCurrentThreadId(), category, level, source, location, message, details};
    GetLocalTime(&record.localTime);
    return Write(m_format.Format(record));
} catch (...) {
    return false;
}

bool CRingLogger::Log(LogLevel level, std::wstring_view source, std::wstring_view location, std::wstring_view message,
                      std::wstring_view details) noexcept
{
    return Log(LogCategory::Default, level, source, location, message, details);
}

bool CRingLogger::Configure(std::wstring_view configuration) noexcept
try {
    CAutoLock lock(m_lock);
    if (m_enabled)
        return true;

    const CXmlDocument document = GetXMLLoader().LoadFromString(configuration, false);
    ReadLevel(document, L"logLevel", m_generalLevel);
    ReadLevel(document, L"logLevelCommunication", m_communicationLevel);
    ReadFormat(document, m_format);
    if (!OpenOutput(document))
        return false;

    m_enabled = true;
    WriteHeader(configuration);
    return true;
} catch (...) {
    return m_enabled;
}

bool CRingLogger::Admits(LogCategory category, LogLevel level) const noexcept
{
    return m_enabled && level <= Threshold(category);
}

LogLevel CRingLogger::Threshold(LogCategory category) const
{
    switch (category) {
    case LogCategory::Direct:
        return LogLevel::LibraryTrace;
    case LogCategory::Communication:
        return m_communicationLevel;
    default:
        return m_generalLevel;
    }
}

bool CRingLogger::OpenOutput(const CXmlNode& document)
{
    const auto path = FindSetting(document, L"outFile");
    if (!path)
        return true;

    if (!path->empty())
        m_fileSettings.path = *path;
    m_fileSettings.truncate = document.SelectValue(L"//@truncate") == L"1";
    m_fileSettings.maxSize = ToNumber(document.SelectValue(L"//@maxSizeInBytes")).value_or(m_fileSettings.maxSize);
    if (const std::wstring count = document.SelectValue(L"//@numberOfMaxLogFiles"); !count.empty())
        m_fileSettings.fileCount = ToNumber(count).value_or(1);
    return m_files.Open(m_fileSettings);
}

void CRingLogger::WriteHeader(std::wstring_view configuration)
{
    const CWinOSInfo system;
    Trace(L"OS Name:                  " + system.GetOSName());
    Trace(L"OS Version:               " + system.GetOSVersion());

    if (const auto frame = CreateFileVersionReader(); frame && frame->OpenForModule(nullptr)) {
        Trace(L"FrameApplication:         " + frame->GetProductName());
        Trace(L"FrameApplication Version: " + frame->GetProductVersion());
    }
    Trace(configuration);
}

bool CRingLogger::Write(const std::wstring& entry)
{
    if (m_files.MakeRoom())
        return m_files.Write(Narrow(entry));

    OutputDebugStringW(entry.c_str());
    return true;
}

CLogger* GetLogger()
{
    static CRingLogger logger;
    return &logger;
}
