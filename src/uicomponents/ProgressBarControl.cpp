/*
 * Shows how far a scan has come and returns the user's wish to cancel as the answer to the next
 * report. The button only sets m_cancelled, and Progress passes it on.
 */
#include "uicomponents/ProgressBarControl.h"

#include "platform/com/Variant.h"
#include "uicomponents/Resource.h"
#include "uicomponents/Texts.h"

CProgressBarControl::CProgressBarControl()
    : CompositeControl({__uuidof(ProgressBarControl), kQuelwidgetLibrary, __uuidof(IProgressBarControl), IDD_PROGRESS})
{
    win::UseCommonControls(ICC_PROGRESS_CLASS);
}

HRESULT CProgressBarControl::SetHARTGuiCallback(IDispatch* callback)
{
    return com::Guard([&] {
        m_callback = com::Query<IHARTGuiCallback>(callback);
        if (m_callback && Exists())
            win::SetText(Item(IDC_PROGRESS_CANCEL), LookUpText(m_callback, texts::kCancel));
    });
}

HRESULT CProgressBarControl::Progress(BSTR message, short percentage, VARIANT_BOOL* cancel)
{
    return com::Guard([&] {
        // Answered first, so that the cancel gets through without a window, too. After it, bar and
        // text stand still.
        com::Check(com::Return(cancel, com::ToVariantBool(m_cancelled)));
        if (!m_cancelled && Exists()) {
            win::Send(Item(IDC_PROGRESS_BAR), PBM_SETPOS, percentage);
            win::SetText(Item(IDC_PROGRESS_STATUS), StatusText(com::View(message)));
        }
    });
}

win::Result CProgressBarControl::OnMessage(const win::Message& message)
{
    if (message.id == WM_INITDIALOG) {
        // The control can get a new window, which must not begin as cancelled.
        m_cancelled = false;
    } else if (message.IsCommand(IDC_PROGRESS_CANCEL, BN_CLICKED)) {
        m_cancelled = true;
        return 0;
    }
    return win::kUnhandled;
}

// The modem layer reports in English.
std::wstring CProgressBarControl::StatusText(std::wstring_view message) const
{
    // Only an exact match is translated. Any other message gives an empty text, which clears the
    // status line.
    for (const DialogText& text : {texts::kScanning, texts::kScanFinished}) {
        if (message == text.english)
            return LookUpText(m_callback, text);
    }
    return {};
}
