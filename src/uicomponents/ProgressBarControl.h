#pragma once

#include "interfaces/Quelbridge.h"
#include "interfaces/Quelwidget.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"

// The bar, the status line and the Cancel button of a bus scan. Cancel only sets the flag that the next progress
// report takes back to the DTM. Used on the live list's thread.
class CProgressBarControl : public ole::CompositeControl,
                            public com::Dual<IProgressBarControl, kQuelwidgetLibrary>,
                            public com::Dual<IProgressNotification, kQuelbridgeLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IProgressBarControl, com::Via<IDispatch, IProgressBarControl>,
                                         IProgressNotification, ControlInterfaces>;

    CProgressBarControl();

    STDMETHODIMP SetHARTGuiCallback(IDispatch* callback) override;
    STDMETHODIMP Progress(BSTR message, short percentage, VARIANT_BOOL* cancel) override;

private:
    win::Result OnMessage(const win::Message& message) override;
    std::wstring StatusText(std::wstring_view message) const;

    com::Ptr<IHARTGuiCallback> m_callback;
    bool m_cancelled = false;
};
