#pragma once

#include <source_location>
#include <string>
#include <string_view>

// "function (file:line)": the form in which exceptions and log entries name a place in the code.
std::wstring FormatSourceLocation(std::wstring_view function, std::wstring_view file, int line);

// A trace name together with the place where it was written down, formatted only when it is needed.
// Wherever a Location is expected, pass the trace name (L"CFoo::Bar"), or {} for a place without a name.
// Like a string_view it does not own its text.
class Location
{
public:
    constexpr Location(std::source_location place = std::source_location::current()) : m_place(place) {}

    constexpr Location(const wchar_t* function, std::source_location place = std::source_location::current())
        : m_name(function), m_place(place)
    {}

    constexpr Location(std::wstring_view function, std::source_location place = std::source_location::current())
        : m_name(function), m_place(place)
    {}

    // A text that stands as it is, without file and line: a bare trace name, or a finished location trace.
    static constexpr Location Verbatim(std::wstring_view text)
    {
        Location location(text);
        location.m_verbatim = true;
        return location;
    }

    constexpr std::wstring_view Name() const { return m_name; }

    // The source file is named without folder and extension.
    std::wstring ToString() const;

private:
    std::wstring_view m_name;
    std::source_location m_place;
    bool m_verbatim = false;
};
