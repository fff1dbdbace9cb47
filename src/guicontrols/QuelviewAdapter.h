/*
 * Declares a COM control that plays three parts at once: an ActiveX control towards the frame, a
 * callback towards the control it hosts, and the owner of the edit model between them. Init must
 * succeed before the callback methods are of use, since it fills the pointers they forward to.
 * PrepareToRelease detaches the edit model but leaves those pointers in place.
 */
#pragma once

#include "dtmbaselibrary/foundation/GitCookie.h"
#include "guicontrols/EditModel.h"
#include "interfaces/Fdt.h"
#include "interfaces/Quelview.h"
#include "interfaces/Quelwidget.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"
#include "uiframework/FdtActiveXImpl.h"
#include "uiframework/IEditModelCallback.h"

// The control that the frame opens for the settings, the two address lists and a newly attached Device DTM. It hosts
// that function's control and is its only way to the DTM. Used on the frame's user-interface thread.
class CQuelviewAdapter : public ole::CompositeControl,
                         public CFdtActiveXImpl,
                         public IEditModelCallback,
                         public com::Dual<IQuelviewAdapter, kQuelviewLibrary>,
                         public com::Dual<IUpdateUI, kSatelliteLibrary>,
                         public com::Dual<IDtmActiveXControl, kFdtLibrary>,
                         public com::Dual<IHARTGuiCallback, kQuelwidgetLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IQuelviewAdapter, com::Via<IDispatch, IUpdateUI>, ControlInterfaces, IUpdateUI,
                                         IDtmActiveXControl, IHARTGuiCallback>;

    // Serves twice: the module's class table registers the control under it, and Init puts it in
    // front of the function id to form the control's name.
    static constexpr wchar_t kProgId[] = L"QS_Quelview.GUIAdapter";

    CQuelviewAdapter();

    // IQuelviewAdapter
    STDMETHODIMP GetFunctionId(BSTR* functionId) override;

    // IDtmActiveXControl
    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result) override;
    // Ends the edit model's callbacks, then lets the base class finish. The DTM pointers stay set.
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override;

    // IUpdateUI
    STDMETHODIMP UpdateUI(long kind, VARIANT data) override;

    // IHARTGuiCallback
    STDMETHODIMP GetNLSString(BSTR key, BSTR* result) override;
    STDMETHODIMP GetItem(BSTR name, VARIANT* value) override;
    STDMETHODIMP SetItem(BSTR name, VARIANT value, VARIANT_BOOL* result) override;
    STDMETHODIMP GetDeviceDtmTag(BSTR* tag) override;
    STDMETHODIMP GetDeviceDtmSystemTag(BSTR* systemTag) override;
    STDMETHODIMP SetDeviceDtmTag(BSTR systemTag, BSTR newTag) override;
    STDMETHODIMP GetDeviceDtmAddress(short* address) override;
    STDMETHODIMP SetDeviceDtmAddress(BSTR systemTag, short newAddress) override;
    STDMETHODIMP GetValue(BSTR settingId, BSTR* value) override;
    STDMETHODIMP SetValue(BSTR settingId, BSTR value) override;
    // The one callback that reaches the DTM through m_delegateCookie.
    STDMETHODIMP Scan(IDispatch* scanEvents) override;
    STDMETHODIMP SendSaveRequest() override;
    STDMETHODIMP SetDeviceAddress(short oldAddress, short newAddress, VARIANT_BOOL* status) override;
    STDMETHODIMP UpdateEditChildDTMAddrDlg(IDispatch* dialog) override;
    STDMETHODIMP ChangeChildDTMAddr(short oldAddress, BSTR tag, BSTR deviceType, BSTR manufacturer,
                                    short newAddress) override;
    STDMETHODIMP IsPrivateDialogEnabled(VARIANT_BOOL* enabled) override;
    // Goes to the edit model and not to the DTM. It reports S_OK in every case.
    STDMETHODIMP OnUIDataChanged(IDispatch* child) override;

private:
    // These three give CFdtActiveXImpl what it needs of the control: the callback for the hosted
    // control, the object's identity and its window.
    com::Ptr<IHARTGuiCallback> GetGuiCallback() override;
    com::Ptr<IUnknown> GetControlUnknown() override { return GetUnknown(); }
    HWND GetControlWindow() const override { return Handle(); }
    // Window messages are left entirely to the base class; the adapter adds no handling of its
    // own.
    win::Result OnMessage(const win::Message& message) override { return HandleControlMessage(message); }

    // Returns false, with the members unchanged, if the DTM lacks one of the two required
    // interfaces.
    bool Connect(IDtm* dtm);
    void ReadState();
    // Takes a partial document: attributes it does not contain leave the edit model's values
    // alone.
    void OnDtmInfo(std::wstring_view text);

    // Null until Init has read the call document, which GetFunctionId uses to tell "no id yet"
    // from an id.
    com::Bstr m_functionId;
    // Holds a pointer to this adapter from Init until PrepareToRelease calls ReleaseCallbacks.
    CEditModel m_editModel;

    // These three stay until the adapter goes: a hosted control still calls the DTM while its window is destroyed.
    com::Ptr<IDTMBaseServices> m_services;
    com::Ptr<IGeneralComponentsDelegate> m_delegate;
    // Refers to the same object as m_delegate; Connect sets both together.
    GitCookie<IGeneralComponentsDelegate> m_delegateCookie;
};
