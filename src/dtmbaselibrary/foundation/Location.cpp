#include "dtmbaselibrary/foundation/Location.h"

namespace {

std::wstring FileStem(std::string_view path)
{
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name.
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    const std::string_view stem = name.substr(0, name.rfind('.'));
    return {stem.begin(), stem.end()};
}

} // namespace

std::wstring FormatSourceLocation(std::wstring_view function, std::wstring_view file, int line)
{
    return std::wstring(function) + L" (" + std::wstring(file) + L":" + std::to_wstring(line) + L")";
}

std::wstring Location::ToString() const
{
    if (m_verbatim)
        return std::wstring(m_name);
    return FormatSourceLocation(m_name, FileStem(m_place.file_name()), static_cast<int>(m_place.line()));
}
