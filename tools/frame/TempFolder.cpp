/*
 * Makes a numbered folder under the system's temporary path and deletes it, with its contents, at
 * destruction.
 */
#include "tools/frame/TempFolder.h"

#include <fstream>
#include <iterator>

namespace frame {

TempFolder::TempFolder()
{
    for (int number = 0;; ++number) {
        m_path = std::filesystem::temp_directory_path() / ("folder" + std::to_string(number));
        // False means that the folder exists already, so the next number is tried; other errors
        // throw.
        if (std::filesystem::create_directory(m_path))
            return;
    }
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::wstring TempFolder::Write(std::wstring_view name, std::string_view bytes) const
{
    std::ofstream file(m_path / name, std::ios::binary);
    // Throws at once if the file did not open.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << bytes;
    return Path(name);
}

std::string TempFolder::Read(std::wstring_view name) const
{
    std::ifstream file(m_path / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace frame
