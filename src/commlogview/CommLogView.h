/*
 * Brings together an OLE control, three dual interfaces and the FDT logic in a single COM object.
 * Each dual interface has its own IDispatch, so the interface map names IUpdateUI as the one that
 * answers for it. The private overrides give the base code the object's identity, its window and
 * its messages.
 */
#pragma once

#include "commlogview/EditModel.h"
#include "interfaces/Fdt.h"
#include "interfaces/Quellog.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"
#include "uiframework/FdtActiveXImpl.h"

// The ActiveX control that shows the DTM's communication log. Used on the frame's user-interface thread.
class CCommLogView : public ole::CompositeControl,
                     public com::Dual<ICommLogView, kQuellogLibrary>,
                     public com::Dual<IUpdateUI, kSatelliteLibrary>,
                     public com::Dual<IDtmActiveXControl, kFdtLibrary>,
                     public CFdtActiveXImpl
{
public:
    using Interfaces = com::InterfaceMap<ICommLogView, com::Via<IDispatch, IUpdateUI>, ControlInterfaces, IUpdateUI,
                                         IDtmActiveXControl>;

    // Also the name to which the DTM addresses its log texts.
    static constexpr wchar_t kProgId[] = L"QS_Quelscribe.LogView";

    CCommLogView();

    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result) override;
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override;
    STDMETHODIMP UpdateUI(long kind, VARIANT data) override;

protected:
    HRESULT FinalConstruct() override;

private:
    win::Result OnMessage(const win::Message& message) override;
    com::Ptr<IUnknown> GetControlUnknown() override { return GetUnknown(); }
    HWND GetControlWindow() const override { return Handle(); }

    // Destroyed before the base classes are, so their destructors run when the model is already
    // gone.
    CEditModel m_editModel;
};
