/*
 * Keeps a log in a rich edit box that code alone writes to: text is added at the end, wiped as a
 * whole, or saved to a file the user picks. Append and Clear both go through Replace, which
 * selects a range and overwrites it. The box's handle is fetched during WM_INITDIALOG, so the
 * dialog has to be created before text is sent to it. A failed save is reported to the DTM
 * services as text.
 */
#include "commlogview/CommLogDlg.h"

#include "commlogview/LogFile.h"
#include "commlogview/Resource.h"
#include "interfaces/DtmRequests.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "uiframework/ITextResource.h"
#include "uiframework/IUIController.h"

#include <richedit.h>

#include <algorithm>

namespace {

constexpr LONG kMostCharacters = 0x7FFFFFFE;
// As the end of a range that starts at 0, this makes EM_EXSETSEL select the whole text.
constexpr LONG kEndOfText = -1;
constexpr LONG kMargins = 25;
constexpr UINT kUtf16CodePage = 1200;

} // namespace

CCommLogDlg::CCommLogDlg() : CApplicationViewBase(IDD_COMMLOG) {}

void CCommLogDlg::Append(const std::wstring& text)
{
    // In the box's own positions, where a line break is one character.
    const GETTEXTLENGTHEX counting{.flags = GTL_NUMCHARS | GTL_PRECISE, .codepage = kUtf16CodePage};
    const auto end = static_cast<LONG>(win::Send(m_logBox, EM_GETTEXTLENGTHEX, &counting));
    Replace(end, end, text);
}

void CCommLogDlg::Clear()
{
    Replace(0, kEndOfText, {});
}

void CCommLogDlg::Replace(LONG first, LONG last, const std::wstring& text)
{
    const CHARRANGE range{first, last};
    win::Send(m_logBox, EM_EXSETSEL, 0, &range);
    // An empty range turns the replacement into an insertion. FALSE keeps it out of the undo list.
    win::Send(m_logBox, EM_REPLACESEL, FALSE, text.c_str());
}

void CCommLogDlg::Save()
{
    if (!Controller()->IsPrivateDialogEnabled()) {
        ReportError(L"PRIVATE_DLG_DISABLED");
        return;
    }
    // Taken before the file dialog opens, because members may not be touched afterwards until this
    // has been checked.
    const auto lifetime = Lifetime();
    const std::wstring path = AskForLogFileName(Handle(), *Texts());
    if (path.empty() || lifetime.expired())
        return;
    switch (WriteLogFile(path, win::GetText(m_logBox))) {
    case LogFileResult::Written:
        break;
    case LogFileResult::NotCreated:
        ReportError(L"CREATE_FILE_FAILED");
        break;
    case LogFileResult::NotWritten:
        ReportError(L"WRITE_FILE_FAILED");
        break;
    }
}

void CCommLogDlg::ReportError(std::wstring_view key) const
{
    // Without services the report is dropped.
    if (const auto services = m_services) {
        VARIANT_BOOL ignored = VARIANT_FALSE;
        services->SetItem(com::Bstr(DtmRequest::kSignalError), com::Variant(Texts()->GetText(key)), &ignored);
    }
}

win::Result CCommLogDlg::HandleMessage(const win::Message& message)
{
    if (message.id == WM_SIZE) {
        FitLogBox(message.Size());
        return 0;
    }
    if (message.id == WM_INITDIALOG) {
        const win::Result result = CApplicationViewBase::HandleMessage(message);
        SetUpLogBox();
        return result;
    }
    return CApplicationViewBase::HandleMessage(message);
}

void CCommLogDlg::SetUpLogBox()
{
    m_logBox = Item(IDC_LOG_BOX);
    win::Send(m_logBox, EM_SETREADONLY, TRUE);
    win::Send(m_logBox, EM_SETBKGNDCOLOR, FALSE, GetSysColor(COLOR_BTNFACE));
    // At its default limit the box would drop all further text without a word.
    win::Send(m_logBox, EM_EXLIMITTEXT, 0, kMostCharacters);
}

void CCommLogDlg::FitLogBox(SIZE client)
{
    // A client area of 400 by 300 gives 375 by 275 inside the borders, and sizes under 25 stop at
    // 0. The borders are then added around that; only width and height are used, as the position
    // stays.
    RECT box{0, 0, std::max(client.cx - kMargins, 0L), std::max(client.cy - kMargins, 0L)};
    AdjustWindowRectEx(&box, win::GetStyle(m_logBox), FALSE, GetWindowLongW(m_logBox, GWL_EXSTYLE));
    SetWindowPos(m_logBox, nullptr, 0, 0, win::Width(box), win::Height(box),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
