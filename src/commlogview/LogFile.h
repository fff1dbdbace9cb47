#pragma once

#include <windows.h>

#include <string>
#include <string_view>

class ITextResource;

// Lets the user choose the file for the log. A name that does not exist yet is made to end in ".txt", and the user has
// agreed to replace the file that is finally named. Empty when the user cancels.
std::wstring AskForLogFileName(HWND owner, const ITextResource& texts);

enum class LogFileResult
{
    Written,
    NotCreated,
    NotWritten,
};

// UTF-16, low byte first, without a byte-order mark.
LogFileResult WriteLogFile(const std::wstring& path, std::wstring_view text);
