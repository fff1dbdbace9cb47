/*
 * Finds out where a log should go and writes it there. AskForLogFileName repeats the system's save
 * dialog until it has a name that may be used or the user gives up; WriteLogFile then creates the
 * file and writes the text in one call. They share no state, only the path.
 */
#include "commlogview/LogFile.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "platform/Handle.h"
#include "uiframework/ITextResource.h"

#include <commdlg.h>

namespace {

constexpr std::wstring_view kExtension = L".txt";
// Filter entries count from 1, so this is the second one joined in AskForLogFileName.
constexpr DWORD kTextDocumentsFilter = 2;

// Name and pattern each end in a null. The list needs one more null at its end, which c_str
// supplies.
std::wstring FilterEntry(const std::wstring& name, const std::wstring& pattern)
{
    return name + L" (" + pattern + L')' + L'\0' + pattern + L'\0';
}

// The dialog asks before it answers with a file that exists.
std::wstring RunSaveDialog(HWND owner, const std::wstring& filter)
{
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = kTextDocumentsFilter;
    dialog.lpstrFile = path;
    // Counted in characters with the terminator. A longer path makes the call fail, which looks
    // like a cancel.
    dialog.nMaxFile = std::size(path);
    dialog.Flags = OFN_OVERWRITEPROMPT;
    return GetSaveFileNameW(&dialog) ? path : L"";
}

bool HasExtension(const std::wstring& path)
{
    // Only the part from the last dot counts, in any case: "a.TXT" passes, "a.txt.bak" does not.
    const std::size_t dot = path.rfind(L'.');
    return dot != path.npos && _wcsicmp(path.c_str() + dot, kExtension.data()) == 0;
}

} // namespace

std::wstring AskForLogFileName(HWND owner, const ITextResource& texts)
{
    const std::wstring filter =
        FilterEntry(texts.GetText(L"ALL_FILES"), L"*.*") + FilterEntry(texts.GetText(L"TEXT_DOCUMENTS"), L"*.txt");
    const std::wstring title = texts.GetText(L"SAVE_LOG_MESSAGE");
    const std::wstring question = texts.GetText(L"REPLACE_FILE_QUESTION");

    // As in the dialog's own question, "No" leads back to the choice of a name.
    while (IsWindow(owner)) {
        std::wstring path = RunSaveDialog(owner, filter);
        // The dialog has already asked about an existing file, so that name is kept whatever its
        // extension.
        if (path.empty() || FileExists(path) || HasExtension(path))
            return path;
        path += kExtension;
        // The dialog saw "run", not "run.txt", so a file of the longer name needs its own
        // question.
        if (!FileExists(path) || MessageBoxW(owner, (path + L"\n\n" + question).c_str(), title.c_str(),
                                             MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) {
            return path;
        }
    }
    return {};
}

LogFileResult WriteLogFile(const std::wstring& path, std::wstring_view text)
{
    // CREATE_ALWAYS empties an existing file before anything is written.
    const UniqueHandle file = AdoptFileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return LogFileResult::NotCreated;
    const auto size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    DWORD written = 0;
    const bool complete = WriteFile(file.get(), text.data(), size, &written, nullptr) && written == size;
    return complete ? LogFileResult::Written : LogFileResult::NotWritten;
}
