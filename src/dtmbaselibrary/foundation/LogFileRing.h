#pragma once

#include "platform/Handle.h"

#include <cstdint>
#include <string>
#include <string_view>

// The files of the log: Dtm.log, Dtm_1.log, Dtm_2.log and round again. Its owner serialises the calls.
class CLogFileRing final
{
public:
    struct Settings
    {
        std::wstring path;         // of the first file
        std::uint32_t maxSize = 0; // in bytes; 0 for one file without a limit
        std::uint32_t fileCount = 1;
        bool truncate = false;
    };

    // Empties the first file, or goes on in the first one that has room.
    bool Open(const Settings& settings);

    // Moves on to the next file when the current one is over the limit. False when there is no file to write to.
    bool MakeRoom();

    bool Write(std::string_view bytes);

private:
    std::wstring FileName(std::uint32_t index) const;
    UniqueHandle OpenFileAt(std::uint32_t index, bool truncate) const;
    std::uint32_t FirstIndexWithRoom() const;

    Settings m_settings;
    std::uint32_t m_index = 0;
    UniqueHandle m_file;
};
