#pragma once

#include "interfaces/Quelwidget.h"
#include "platform/ole/ControlHost.h"

// The modal dialog around the progress control, for one scan. The user cannot close it: it ends when the scan has
// ended. Used on the live list's thread.
class CGeneralHostDialog final : public ole::HostingDialog
{
public:
    explicit CGeneralHostDialog(com::Ptr<IHARTGuiCallback> callback);

    // Passes a report on to the progress control.
    HRESULT Progress(BSTR message, short percentage, VARIANT_BOOL* cancel);

    // Ends the modal run, also one that has yet to begin.
    void Finish();

private:
    win::Result HandleMessage(const win::Message& message) override;
    void OnInitDialog();

    const com::Ptr<IHARTGuiCallback> m_callback;
    bool m_finished = false;
};
