#include "uicomponents/GeneralHostDialog.h"

#include "interfaces/Quelbridge.h"
#include "uicomponents/Resource.h"
#include "uicomponents/Texts.h"

namespace {

constexpr UINT kEndMessage = WM_USER + 1;

} // namespace

CGeneralHostDialog::CGeneralHostDialog(com::Ptr<IHARTGuiCallback> callback)
    : HostingDialog(IDD_SCAN_PROGRESS), m_callback(std::move(callback))
{}

HRESULT CGeneralHostDialog::Progress(BSTR message, short percentage, VARIANT_BOOL* cancel)
{
    const auto control = ole::QueryHostedControl<IProgressNotification>(Item(IDC_PROGRESS_HOST));
    return control ? control->Progress(message, percentage, cancel) : E_NOINTERFACE;
}

void CGeneralHostDialog::Finish()
{
    m_finished = true;
    if (Exists())
        PostMessageW(Handle(), kEndMessage, 0, 0);
}

win::Result CGeneralHostDialog::HandleMessage(const win::Message& message)
{
    if (message.id == WM_INITDIALOG) {
        OnInitDialog();
    } else if (message.id == kEndMessage) {
        End(static_cast<INT_PTR>(message.wParam));
        return 0;
    }
    return win::PassToNestedDialog(Handle(), message);
}

void CGeneralHostDialog::OnInitDialog()
{
    win::SetText(Handle(), LookUpText(m_callback, texts::kScanProgress));
    if (const auto control = ole::QueryHostedControl<IProgressBarControl>(Item(IDC_PROGRESS_HOST)))
        control->SetHARTGuiCallback(m_callback.Get());
    // COM delivers the end of a short scan during any outgoing call, so it may have come before the window.
    if (m_finished)
        Finish();
}
