#include "uiframework/controls/PackedAsciiEdit.h"

#include "uiframework/controls/PackedAscii.h"

namespace {

constexpr size_t kLongestText = 8;
constexpr LRESULT kSwallowed = 0;

size_t UnselectedLength(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    win::Send(edit, EM_GETSEL, &start, &end);
    return GetWindowTextLengthW(edit) - (end - start);
}

} // namespace

win::Result CPackedAsciiEdit::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_CHAR:
        return OnChar(message.wParam);
    case WM_SETTEXT:
        return OnSetText(message);
    case WM_PASTE:
        return OnPaste();
    default:
        return win::kUnhandled;
    }
}

win::Result CPackedAsciiEdit::OnChar(WPARAM character) const
{
    const bool fits = character == L'\b' || UnselectedLength(Handle()) < kLongestText;
    return fits && IsPackedAsciiInput(character) ? win::kUnhandled : win::Result(kSwallowed);
}

win::Result CPackedAsciiEdit::OnSetText(const win::Message& message)
{
    if (message.lParam == 0)
        return win::kUnhandled;
    const std::wstring cut(std::wstring_view(&message.Data<const wchar_t>()).substr(0, kLongestText));
    return DefaultProcessing({WM_SETTEXT, message.wParam, reinterpret_cast<LPARAM>(cut.c_str())});
}

win::Result CPackedAsciiEdit::OnPaste() const
{
    constexpr size_t kLargestBlock = (kLongestText + 1) * sizeof(wchar_t);
    return IsClipboardPackedAscii(Handle(), kLargestBlock) ? win::kUnhandled : win::Result(kSwallowed);
}
