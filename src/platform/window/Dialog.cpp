/*
 * Creates modal and modeless dialogs from templates and works out a template's size in pixels
 * without creating a window. Both ways of creation share a start procedure, which binds the window
 * to its Dialog at WM_INITDIALOG and carries any exception back to the caller. The size
 * calculation reads the raw resource, measures the dialog's font and scales the dialog units by
 * it.
 */
#include "platform/window/Dialog.h"

#include "platform/ModulePath.h"
#include "platform/window/Gdi.h"

#include <cwchar>
#include <exception>
#include <string_view>

namespace win {

// Lives on the stack of Create or DoModal and reaches StartProcedure through lParam, so the
// pointer must not be kept after WM_INITDIALOG.
struct Dialog::Start
{
    Dialog* dialog;
    bool modal;
    std::exception_ptr failure = nullptr;
};

bool Dialog::Create(HWND parent)
{
    if (Exists())
        return false;
    Start start{this, false};
    const HWND window = CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(m_templateId), parent, StartProcedure,
                                           reinterpret_cast<LPARAM>(&start));
    // A failed WM_INITDIALOG does not stop a modeless window from being created, so it is
    // destroyed here before the exception goes on.
    if (start.failure) {
        DestroyWindow(window);
        std::rethrow_exception(start.failure);
    }
    return window != nullptr;
}

INT_PTR Dialog::DoModal(HWND owner)
{
    if (Exists())
        return -1;
    Start start{this, true};
    const INT_PTR result = DialogBoxParamW(ThisModule(), MAKEINTRESOURCEW(m_templateId), owner, StartProcedure,
                                           reinterpret_cast<LPARAM>(&start));
    if (start.failure)
        std::rethrow_exception(start.failure);
    return result;
}

void Dialog::End(INT_PTR result)
{
    if (Exists())
        EndDialog(Handle(), result);
}

INT_PTR CALLBACK Dialog::StartProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept
{
    // Messages such as WM_SETFONT come before WM_INITDIALOG, when no Dialog is known yet; they get
    // the default handling.
    if (id != WM_INITDIALOG)
        return FALSE;
    // From here on the messages arrive as for any other window.
    SetWindowLongPtrW(window, DWLP_DLGPROC, 0);
    Start& start = *reinterpret_cast<Start*>(lParam);
    try {
        if (!start.dialog->Adopt(window))
            throw std::bad_alloc();
        // If the dialog leaves the message unhandled, a modal one returns TRUE and lets the system
        // set the first focus; a modeless one returns FALSE and leaves the focus alone. The Start
        // pointer is not passed on.
        return start.dialog->Dispatch({WM_INITDIALOG, wParam, 0}).value_or(start.modal);
    } catch (...) {
        // An exception must not unwind through the system's window code, so it is stored here and
        // rethrown once the creating call has returned.
        start.failure = std::current_exception();
        if (start.modal)
            EndDialog(window, -1);
        return FALSE;
    }
}

namespace {

// What decides a dialog's size, out of a DIALOG or DIALOGEX resource.
struct TemplateHead
{
    SIZE units{};
    int pointSize = 0;
    const wchar_t* fontName = nullptr;
};

// Steps over a menu, class or title field. An ordinal takes two words, the text "Main" five with
// its terminator, and an empty field one.
const WORD* SkipNameOrOrdinal(const WORD* field)
{
    constexpr WORD kOrdinalFollows = 0xFFFF;
    return *field == kOrdinalFollows ? field + 2 : field + std::wcslen(reinterpret_cast<const wchar_t*>(field)) + 1;
}

TemplateHead ReadTemplateHead(const WORD* words)
{
    // Offsets in words. The two forms differ in what precedes the item count and in what follows the point size.
    struct Form
    {
        int style;
        int width;
        int fontName;
    };
    constexpr Form kPlain{0, 7, 1};
    constexpr Form kExtended{6, 11, 3};
    constexpr WORD kExtendedSignature = 0xFFFF;
    const Form& form = words[1] == kExtendedSignature ? kExtended : kPlain;

    TemplateHead head;
    head.units = {words[form.width], words[form.width + 1]};
    // The low word of the style is enough, since DS_SETFONT lies in it. Without that flag no font
    // fields follow the title, and the name stays null.
    if (words[form.style] & DS_SETFONT) {
        const WORD* menu = words + form.width + 2;
        const WORD* font = SkipNameOrOrdinal(SkipNameOrOrdinal(SkipNameOrOrdinal(menu)));
        head.pointSize = font[0];
        head.fontName = reinterpret_cast<const wchar_t*>(font + form.fontName);
    }
    return head;
}

SIZE BaseUnits(const TemplateHead& head)
{
    if (head.fontName == nullptr) {
        const LONG units = GetDialogBaseUnits();
        return {LOWORD(units), HIWORD(units)};
    }
    constexpr int kPointsPerInch = 72;
    constexpr std::wstring_view kAlphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    LOGFONTW description{};
    // A negative height asks for the character height without internal leading: 8 points at 96
    // pixels per inch give -11.
    description.lfHeight = -MulDiv(head.pointSize, GetDeviceCaps(ClientDC(nullptr), LOGPIXELSY), kPointsPerInch);
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(description.lfFaceName, head.fontName, LF_FACESIZE);
    const UniqueFont font(CreateFontIndirectW(&description));
    const SIZE extent = TextExtent(nullptr, kAlphabet, font.get());
    // The average width over the 52 letters, rounded: an extent of 312 pixels gives 6.
    return {MulDiv(extent.cx, 1, kAlphabet.size()), extent.cy};
}

} // namespace

// A missing template gives a zero size. With base units of 6 by 13 pixels, a template of 200 by
// 100 units gives 300 by 163 pixels.
SIZE DialogTemplateSize(UINT templateId)
{
    const HRSRC resource = FindResourceW(ThisModule(), MAKEINTRESOURCEW(templateId), RT_DIALOG);
    const void* data = resource != nullptr ? LockResource(LoadResource(ThisModule(), resource)) : nullptr;
    if (data == nullptr)
        return {};
    constexpr int kUnitsPerCharacterWidth = 4;
    constexpr int kUnitsPerCharacterHeight = 8;
    const TemplateHead head = ReadTemplateHead(static_cast<const WORD*>(data));
    const SIZE base = BaseUnits(head);
    return {MulDiv(head.units.cx, base.cx, kUnitsPerCharacterWidth),
            MulDiv(head.units.cy, base.cy, kUnitsPerCharacterHeight)};
}

} // namespace win
