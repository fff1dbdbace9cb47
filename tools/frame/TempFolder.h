#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace frame {

// A new, empty folder that goes with the object.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::wstring Path() const { return m_path; }
    std::wstring Path(std::wstring_view name) const { return m_path / name; }

    // Returns the file's path.
    std::wstring Write(std::wstring_view name, std::string_view bytes) const;
    // Empty for a missing file.
    std::string Read(std::wstring_view name) const;

private:
    std::filesystem::path m_path;
};

} // namespace frame
