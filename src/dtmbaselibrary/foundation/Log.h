#pragma once

// One-line entries of the default category. Below the threshold neither source nor location is formatted.
//
//     LogWarning({}, L"CFoo::Bar", L"message", details);
//     LogLibraryTrace([&] { return GetTag(); }, L"CFoo::Bar");

#include "dtmbaselibrary/foundation/Location.h"
#include "dtmbaselibrary/foundation/Logger.h"

#include <string>
#include <string_view>
#include <type_traits>

// Who an entry is about, usually the DTM's tag: nothing ({}), a text, or a function that gives the text.
// It refers to its argument and reads it only when the entry is written, so use it as a parameter only.
class LogSource
{
public:
    LogSource() = default;
    LogSource(const wchar_t* text) : m_text(text) {}
    LogSource(std::wstring_view text) : m_text(text) {}

    LogSource(const std::wstring& text)
        : m_object(&text), m_read([](const void* object) { return *static_cast<const std::wstring*>(object); })
    {}

    template <class Function>
    requires std::is_invocable_v<const Function&> LogSource(const Function& function)
        : m_object(&function),
          m_read([](const void* object) { return std::wstring((*static_cast<const Function*>(object))()); })
    {}

    // A function that fails gives the empty text, so that the entry is not lost with it.
    std::wstring Read() const noexcept;

private:
    std::wstring_view m_text;
    const void* m_object = nullptr;
    std::wstring (*m_read)(const void*) = nullptr;
};

// For callers whose message is costly to build.
bool IsLogged(LogLevel level) noexcept;

void LogAt(LogLevel level, const LogSource& source, const Location& location, std::wstring_view message = {},
           std::wstring_view details = {}) noexcept;

inline void LogError(const LogSource& source, const Location& location, std::wstring_view message = {},
                     std::wstring_view details = {}) noexcept
{
    LogAt(LogLevel::Error, source, location, message, details);
}

inline void LogWarning(const LogSource& source, const Location& location, std::wstring_view message = {},
                       std::wstring_view details = {}) noexcept
{
    LogAt(LogLevel::Warning, source, location, message, details);
}

inline void LogInfo(const LogSource& source, const Location& location, std::wstring_view message = {},
                    std::wstring_view details = {}) noexcept
{
    LogAt(LogLevel::Info, source, location, message, details);
}

inline void LogTrace(const LogSource& source, const Location& location, std::wstring_view message = {},
                     std::wstring_view details = {}) noexcept
{
    LogAt(LogLevel::Trace, source, location, message, details);
}

inline void LogLibraryTrace(const LogSource& source, const Location& location, std::wstring_view message = {},
                            std::wstring_view details = {}) noexcept
{
    LogAt(LogLevel::LibraryTrace, source, location, message, details);
}
