/*
 * Reads the logger's entry from a settings file and turns it into the configuration text that the
 * logger takes. LoadLoggerSettings fills the structure that ConfigureLogger later uses, and the
 * file name is resolved to a full path only in that second step. The values are passed on as text,
 * without being interpreted here.
 */
#include "dtmcore/LoggerSettings.h"

#include "dtmbaselibrary/foundation/Logger.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmbaselibrary/foundation/XmlNode.h"
#include "dtmcore/DataFiles.h"
#include "platform/Text.h"

#include <shlobj.h>
#include <versionhelpers.h>

namespace {

constexpr wchar_t kLogFolder[] = L"\\Dornveld\\DTMlogging";

// The order matters, because LoadLoggerSettings stops at the first attribute that is absent: an
// entry with LogLevel and Truncate but no LogFilename yields the level alone.
constexpr std::pair<std::wstring_view, std::wstring LoggerSettings::*> kAttributes[] = {
    {L"LogLevel", &LoggerSettings::level},
    {L"LogFilename", &LoggerSettings::fileName},
    {L"Truncate", &LoggerSettings::truncate},
};

std::wstring ApplicationDataFolder()
{
    wchar_t folder[MAX_PATH]{};
    return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)) ? folder : L"";
}

// From Windows Vista on a user may not write beside the library. The name's first folder is meant for that place.
std::wstring PrepareLogPath(std::wstring_view fileName)
{
    if (!IsWindowsVistaOrGreater())
        return CombinePath(GetModuleFolder(), fileName);

    // Only the part up to the first backslash goes: Logs\dtm.log becomes dtm.log, a\b\dtm.log
    // becomes b\dtm.log, and a name without a backslash stays whole.
    if (const auto separator = fileName.find(L'\\'); separator != fileName.npos)
        fileName.remove_prefix(separator + 1);
    const std::wstring folder = ApplicationDataFolder() + kLogFolder;
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return CombinePath(folder, fileName);
}

} // namespace

std::optional<LoggerSettings> LoadLoggerSettings(const std::wstring& path)
{
    const CXmlDocument document = CXmlDocument::TryFromFile(path);
    const CXmlNode entry = document ? document.SelectOne(L"//add[@key='Logger']") : CXmlNode();
    if (!entry)
        return std::nullopt;

    LoggerSettings settings;
    for (const auto& [name, member] : kAttributes) {
        if (!entry.HasAttribute(name))
            break;
        settings.*member = entry.Attribute(name);
    }
    return settings;
}

void ConfigureLogger(const LoggerSettings& settings)
{
    // The values stand in quoted attributes, so an apostrophe or ampersand, which a user's folder
    // may contain, would break the document without the escaping.
    GetLogger()->Configure(L"<Configuration outFile='" + EscapeXml(PrepareLogPath(settings.fileName)) +
                           L"' truncate='" + EscapeXml(settings.truncate) + L"' logLevel='" +
                           EscapeXml(settings.level) + L"'/>");
}
