/*
 * Turns one log record into finished text: a line of separated fields, or an XML element in one of
 * two layouts. Format picks the builder, which lists its pieces in order and has Terminated join
 * them. Record values pass through EscapeXml on their way into XML, while the text line puts them
 * between quotes as they are.
 */
#include "dtmbaselibrary/foundation/LogEntryFormat.h"

#include "dtmbaselibrary/foundation/Translator.h"
#include "platform/Text.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr const wchar_t* kTextTime = L"%04d-%02d-%02d %02d:%02d:%02d,%03d";
constexpr const wchar_t* kLogEntryTime = L"%04d-%02d-%02d %02d:%02d:%02d.%03d";
// The time is local all the same: the offset keeps a viewer from shifting it.
constexpr const wchar_t* kLog4NetTime = L"%04d-%02d-%02dT%02d:%02d:%02d.%03d+00:00";

constexpr const wchar_t* kXmlLineEnd = L" \n";

// The format has to take seven integers, from the year down to the milliseconds. The longest of
// the three above gives 29 characters for a four-digit year, well within the buffer.
std::wstring TimeStamp(const wchar_t* format, const SYSTEMTIME& time)
{
    wchar_t text[64]{};
    std::swprintf(text, std::size(text), format, time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                  time.wSecond, time.wMilliseconds);
    return text;
}

std::wstring LevelNumber(const LogRecord& record)
{
    return std::to_wstring(static_cast<int>(record.level));
}

std::wstring LoggerName(const LogRecord& record)
{
    const std::wstring category = CTranslator::LogCategoryToString(record.category);
    // Source "Tag" and category "X" give "Tag.X"; without a source no leading point is left.
    return record.source.empty() ? category : std::wstring(record.source) + L'.' + category;
}

std::wstring Quoted(std::wstring_view text)
{
    return L'"' + std::wstring(text) + L'"';
}

std::wstring Attribute(const std::wstring& name, std::wstring_view value)
{
    // Escaped first and quoted second, so that the delimiting quotes are not escaped themselves.
    return L' ' + name + L'=' + Quoted(EscapeXml(value));
}

std::wstring Element(const std::wstring& name, std::wstring_view text)
{
    return L'<' + name + L'>' + EscapeXml(text) + L"</" + name + L'>';
}

// The terminator follows the last piece too: a and b with ";" give "a;b;".
std::wstring Terminated(std::initializer_list<std::wstring> pieces, std::wstring_view terminator)
{
    std::wstring text;
    for (const std::wstring& piece : pieces)
        text.append(piece).append(terminator);
    return text;
}

std::wstring TextLine(const LogRecord& record, std::wstring_view separator)
{
    // Each element must be a std::wstring, or auto cannot deduce one initializer_list for
    // Terminated.
    const auto fields = {
        TimeStamp(kTextTime, record.localTime),
        L"[TID=" + std::to_wstring(record.threadId) + L']',
        LevelNumber(record),
        Quoted(LoggerName(record)),
        Quoted(record.location),
        Quoted(record.message),
        Quoted(record.details),
    };
    return Terminated(fields, separator) + L'\n';
}

std::wstring LogEntryElement(const LogRecord& record)
{
    // The strings live as long as this list, so they are still there when Terminated reads them.
    const std::initializer_list<std::wstring> lines = {
        L"<LogEntry>",
        L'\t' + Element(L"TimeStamp", TimeStamp(kLogEntryTime, record.localTime)),
        L'\t' + Element(L"Thread", std::to_wstring(record.threadId)),
        L'\t' + Element(L"Level", LevelNumber(record)),
        L'\t' + Element(L"Logger", LoggerName(record)),
        L'\t' + Element(L"Class", record.location),
        L'\t' + Element(L"Message", record.message),
        L'\t' + Element(L"Details", record.details),
        L"</LogEntry>",
    };
    return Terminated(lines, kXmlLineEnd);
}

// The details have no element of their own in this layout, so they travel as a property named
// Details, and the location goes into the class attribute.
std::wstring Log4NetElement(const LogRecord& record)
{
    const std::initializer_list<std::wstring> lines = {
        L"<log4net:event" + Attribute(L"logger", LoggerName(record)) +
            Attribute(L"timestamp", TimeStamp(kLog4NetTime, record.localTime)) +
            Attribute(L"level", LevelNumber(record)) + Attribute(L"thread", std::to_wstring(record.threadId)) + L'>',
        L'\t' + Element(L"log4net:message", record.message),
        L"\t<log4net:properties>",
        L"\t\t<log4net:data name=\"Details\"" + Attribute(L"value", record.details) + L"/>",
        L"\t</log4net:properties>",
        L"\t<log4net:locationInfo" + Attribute(L"class", record.location) + L" method=\"\" file=\"\" line=\"\"/>",
        L"</log4net:event>",
    };
    return Terminated(lines, kXmlLineEnd);
}

} // namespace

std::wstring LogEntryFormat::Format(const LogRecord& record) const
{
    if (format == LogFormat::Text)
        return TextLine(record, separator);
    return layout == LogXmlLayout::Log4Net ? Log4NetElement(record) : LogEntryElement(record);
}
