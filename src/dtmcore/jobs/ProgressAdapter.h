#pragma once

#include "interfaces/Quelbridge.h"
#include "interfaces/Quelcore.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"

// Passes the progress of a channel's scan on to the frame. The request thread calls it directly.
class CProgressAdapter : public com::ObjectRoot,
                         public com::Dual<IProgressAdapter, kQuelcoreLibrary>,
                         public com::Dual<IProgressNotification, kQuelbridgeLibrary>
{
public:
    using Interfaces =
        com::InterfaceMap<IProgressAdapter, com::Via<IDispatch, IProgressNotification>, IProgressNotification>;

    // The sink is not counted.
    STDMETHODIMP_(void) SetStatusSink(IDTMNotification* sink) override { m_sink = sink; }
    STDMETHODIMP_(void) SetCancel(VARIANT_BOOL cancel) override { m_cancel = cancel; }
    void ResetCancel() { m_cancel = VARIANT_FALSE; }

    STDMETHODIMP Progress(BSTR message, short percentage, VARIANT_BOOL* cancel) override;

private:
    std::atomic<IDTMNotification*> m_sink = nullptr;
    std::atomic<VARIANT_BOOL> m_cancel = VARIANT_FALSE;
};
