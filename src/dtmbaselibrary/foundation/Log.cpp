/*
 * Asks the logger whether the level is admitted before it builds the source and location texts, so
 * that an entry held back costs little, and keeps exceptions from reaching the caller.
 */
#include "dtmbaselibrary/foundation/Log.h"

std::wstring LogSource::Read() const noexcept
try {
    return m_read ? m_read(m_object) : std::wstring(m_text);
} catch (...) {
    return {};
}

bool IsLogged(LogLevel level) noexcept
{
    return GetLogger()->Admits(LogCategory::Default, level);
}

void LogAt(LogLevel level, const LogSource& source, const Location& location, std::wstring_view message,
           std::wstring_view details) noexcept
try {
    if (IsLogged(level))
        GetLogger()->Log(level, source.Read(), location.ToString(), message, details);
} catch (...) {
    // The entry is lost; logging never fails toward its caller.
}
