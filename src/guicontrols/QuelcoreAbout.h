#pragma once

#include "guicontrols/NavigationGuard.h"
#include "guicontrols/shared/LayoutManager.h"
#include "interfaces/Fdt.h"
#include "interfaces/Quelview.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"

// The About function: a local page in a locked-down web browser, and a Close button. It leaves the data set unlocked.
// Used on the frame's user-interface thread.
class CQuelcoreAbout : public ole::CompositeControl,
                       public com::Dual<IQuelcoreAbout, kQuelviewLibrary>,
                       public com::Dual<IDtmActiveXControl, kFdtLibrary>,
                       public com::Dual<IUpdateUI, kSatelliteLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IQuelcoreAbout, com::Via<IDispatch, IDtmActiveXControl>, ControlInterfaces,
                                         IDtmActiveXControl, IUpdateUI>;

    static constexpr wchar_t kProgId[] = L"QS_Quelview.About";

    CQuelcoreAbout();

    // IDtmActiveXControl
    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result) override;
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override;

    // IUpdateUI
    STDMETHODIMP UpdateUI(long, VARIANT) override { return S_OK; }

private:
    win::Result OnMessage(const win::Message& message) override;
    bool ShowPage();
    void RequestClose();

    // Null for a DTM without them, before Init and after PrepareToRelease.
    com::Ptr<IDTMBaseServices> m_services;
    std::wstring m_invokeId;
    com::Ptr<CNavigationGuard> m_guard;
    CLayoutManager m_layout{*this};
};
