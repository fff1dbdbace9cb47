/*
 * Turns the logger's output file back into LogEntry objects that tests can search. The constructor
 * points the process's logger at one file in a temporary folder, unless it already writes there,
 * and remembers the file's size as the starting point. Entries reads what lies behind that point,
 * cuts it at the separator and builds an entry from each full group of fields; the filters and
 * searches build on it. Nothing is cached, so a later call also sees entries written in the
 * meantime.
 */
#include "tests/support/LogCapture.h"

#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/RingLogger.h"
#include "platform/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wait.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace {

constexpr std::wstring_view kFileName = L"Capture.log";
// Entries are not escaped and may span lines, so the fields are parted by something that no message holds.
constexpr std::wstring_view kSeparator = L"~|~";

// The order is that of the fields in the file, and kFieldCount, being last, is the number that
// makes up one entry. A change of the log format has to be repeated here.
enum Field
{
    kTime,
    kThread,
    kLevel,
    kLogger,
    kLocation,
    kMessage,
    kDetails,
    kFieldCount,
};

const test::TempFolder& Folder()
{
    static const test::TempFolder folder;
    return folder;
}

std::size_t FileSize()
{
    return Folder().Read(kFileName).size();
}

// Finds out by trying: it logs a line and looks whether the file has grown. This also notices a
// logger that was reset since the last capture.
bool LoggerWritesToCaptureFile()
{
    const std::size_t size = FileSize();
    return GetLogger()->Trace(L"capture begins") && FileSize() > size;
}

std::wstring Unquoted(const std::wstring& field)
{
    // Drops the first and the last character without looking at them, so the field must hold at
    // least its two quotes.
    return field.substr(1, field.size() - 2);
}

LogEntry ToEntry(const std::vector<std::wstring>& fields)
{
    const std::wstring logger = Unquoted(fields[kLogger]);
    // The last point divides the name: "A.B.C" gives the source "A.B" and the category "C".
    // Without a point the whole name is the category.
    const std::size_t point = logger.rfind(L'.');
    const bool hasSource = point != std::wstring::npos;
    return {.level = static_cast<LogLevel>(std::stoi(fields[kLevel])),
            .threadId = std::stoul(fields[kThread].substr(fields[kThread].find(L'=') + 1)),
            .source = hasSource ? logger.substr(0, point) : L"",
            .category = hasSource ? logger.substr(point + 1) : logger,
            .location = Unquoted(fields[kLocation]),
            .message = Unquoted(fields[kMessage]),
            .details = Unquoted(fields[kDetails])};
}

} // namespace

void PrintTo(const LogEntry& entry, std::ostream* out)
{
    *out << static_cast<int>(entry.level) << ' '
         << ToUtf8(entry.source + L" | " + entry.location + L" | " + entry.message + L" | " + entry.details);
}

LogCapture::LogCapture()
{
    if (!LoggerWritesToCaptureFile()) {
        ResetLogger();
        if (!GetLogger()->Configure(L"<Configuration logLevel='5' logLevelCommunication='5' outFile='" +
                                    EscapeXml(Folder().Path(kFileName)) + L"' logFormatDetails='" +
                                    std::wstring(kSeparator) + L"'/>"))
            throw std::runtime_error("The log cannot be captured");
    }
    // Moves the start past the probe line, so that a test does not find it among its entries.
    Clear();
}

std::vector<LogEntry> LogCapture::Entries() const
{
    // m_start counts bytes, so the text is cut before it is widened.
    const std::wstring text = Widen(Folder().Read(kFileName).substr(m_start));
    std::vector<LogEntry> entries;
    std::vector<std::wstring> fields;
    // A field counts once its separator has been written. An entry caught half-written is left
    // out, and a later call returns it whole.
    for (std::size_t begin = 0, end = 0; (end = text.find(kSeparator, begin)) != std::wstring::npos;
         begin = end + kSeparator.size()) {
        fields.push_back(text.substr(begin, end - begin));
        if (fields.size() == kFieldCount) {
            entries.push_back(ToEntry(fields));
            fields.clear();
        }
    }
    return entries;
}

std::vector<LogEntry> LogCapture::Entries(LogLevel level) const
{
    std::vector<LogEntry> entries = Entries();
    std::erase_if(entries, [&](const LogEntry& entry) { return entry.level != level; });
    return entries;
}

bool LogCapture::Contains(std::wstring_view text) const
{
    // The line breaks keep a search text without one from matching across the end of one field and
    // the start of the next.
    return std::ranges::any_of(Entries(), [&](const LogEntry& entry) {
        return (entry.location + L'\n' + entry.message + L'\n' + entry.details).find(text) != std::wstring::npos;
    });
}

bool LogCapture::WaitFor(std::wstring_view text) const
{
    return test::PumpUntil([&] { return Contains(text); });
}

void LogCapture::Clear()
{
    m_start = FileSize();
}

// The product never takes a configuration back, so the logger is built anew in its place.
void ResetLogger()
{
    // Destroyed and rebuilt at the same address, so pointers to the logger stay usable. The cast
    // throws std::bad_cast if another kind of logger is installed.
    auto* logger = &dynamic_cast<CRingLogger&>(*GetLogger());
    std::destroy_at(logger);
    std::construct_at(logger);
}

void ResetLanguageTexts()
{
    GetLanguageSupport()->Clear();
    GetLanguageSupport()->SetMissingTextPrefix(L"##");
}
