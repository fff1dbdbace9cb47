/*
 * Keeps one log file open and moves round a numbered ring as files fill up. MakeRoom has to come
 * before each Write: it checks the limit and also leaves the file pointer at the end, where Write
 * puts its bytes.
 */
#include "dtmbaselibrary/foundation/LogFileRing.h"

namespace {

// Another process may be writing the same file, so its end is looked up for every entry.
std::uint64_t SeekToEnd(const UniqueHandle& file)
{
    LARGE_INTEGER end{};
    return file && SetFilePointerEx(file.get(), LARGE_INTEGER{}, &end, FILE_END) ? end.QuadPart : 0;
}

} // namespace

bool CLogFileRing::Open(const Settings& settings)
{
    m_settings = settings;
    m_index = settings.truncate || settings.maxSize == 0 ? 0 : FirstIndexWithRoom();
    m_file = OpenFileAt(m_index, settings.truncate);
    return m_file != nullptr;
}

bool CLogFileRing::MakeRoom()
{
    if (!m_file)
        return false;

    const std::uint64_t size = SeekToEnd(m_file);
    // Only the size so far counts, so an entry may carry a file past the limit: with maxSize 1000,
    // a file of 1000 bytes still takes one, a file of 1001 does not.
    if (m_settings.maxSize == 0 || size <= m_settings.maxSize)
        return true;
    if (m_settings.fileCount == 0)
        return false;

    m_file.reset();
    // With three files the index runs 0, 1, 2, 0. With one file it stays 0, and that file is
    // emptied and begun again.
    m_index = (m_index + 1) % m_settings.fileCount;
    m_file = OpenFileAt(m_index, true);
    return m_file != nullptr;
}

bool CLogFileRing::Write(std::string_view bytes)
{
    DWORD written = 0;
    return WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Index 2 turns "log\Dtm.log" into "log\Dtm_2.log", and "a.b\Dtm" into "a.b\Dtm_2".
std::wstring CLogFileRing::FileName(std::uint32_t index) const
{
    std::wstring name = m_settings.path;
    if (index == 0)
        return name;

    // A point in the name of a folder does not begin an extension.
    const std::size_t last = name.find_last_of(L".\\/");
    const bool hasExtension = last != std::wstring::npos && name[last] == L'.';
    return name.insert(hasExtension ? last : name.size(), L"_" + std::to_wstring(index));
}

UniqueHandle CLogFileRing::OpenFileAt(std::uint32_t index, bool truncate) const
{
    return AdoptFileHandle(CreateFileW(FileName(index).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, truncate ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
}

std::uint32_t CLogFileRing::FirstIndexWithRoom() const
{
    for (std::uint32_t index = 0; index < m_settings.fileCount; ++index) {
        if (SeekToEnd(OpenFileAt(index, false)) < m_settings.maxSize)
            return index;
    }
    return 0;
}
