#include "uiframework/controls/PackedAscii.h"

#include "platform/ScopeExit.h"

#include <algorithm>
#include <string_view>

bool IsClipboardPackedAscii(HWND opener, size_t largestBlock)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(opener))
        return false;
    const ScopeExit close([] { CloseClipboard(); });

    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    const auto* characters = static_cast<const wchar_t*>(block != nullptr ? GlobalLock(block) : nullptr);
    if (characters == nullptr)
        return false;
    const ScopeExit unlock([block] { GlobalUnlock(block); });

    // Another program filled the block, and need not have terminated it.
    const size_t size = GlobalSize(block);
    const std::wstring_view content(characters, size / sizeof(wchar_t));
    return size <= largestBlock && std::ranges::all_of(content.substr(0, content.find(L'\0')), IsPackedAsciiInput);
}
