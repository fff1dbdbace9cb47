#pragma once

#include "guicontrols/shared/AddressListView.h"
#include "guicontrols/shared/LayoutManager.h"
#include "guicontrols/shared/UIAddrManager.h"
#include "interfaces/Quelview.h"
#include "interfaces/Quelwidget.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"

// The list of the child Device DTMs, in which the user gives them new short addresses. The DTM fills it and keeps a
// reference to it until its window goes. Used on the frame's user-interface thread.
class CEditDTMAddrDialog : public ole::CompositeControl,
                           public IAddressSettingCallback,
                           public com::Dual<IEditDTMAddrDialog, kQuelviewLibrary>,
                           public com::Dual<IEditDTMAddrDialog2, kQuelviewLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IEditDTMAddrDialog, IEditDTMAddrDialog2, ControlInterfaces>;

    CEditDTMAddrDialog();

    // IEditDTMAddrDialog
    STDMETHODIMP SetEditDTMAddrCallback(IDispatch* guiCallback, IDispatch* dtmBaseServices) override;
    STDMETHODIMP InitChildDTMPropList() override;
    STDMETHODIMP SetChildDTMProp(BSTR address, BSTR tag, BSTR deviceType, BSTR manufacturer) override;
    STDMETHODIMP EnableControls(long enabled) override;
    STDMETHODIMP EnablePrivateDialogs(long enabled) override;

    // IEditDTMAddrDialog2
    STDMETHODIMP HasAddressChanged(VARIANT_BOOL* changed) override;
    // S_FALSE when a child refused its address; that change stays pending.
    STDMETHODIMP ApplyNewDeviceAddress() override;

    // IAddressSettingCallback
    std::uint8_t GetCurrentAddress() override;
    bool ApplyAddressToSelection(std::uint8_t oldAddress, std::uint8_t newAddress) override;
    bool ApplyAddress(std::uint8_t oldAddress, std::uint8_t newAddress, int row) override;

private:
    win::Result OnMessage(const win::Message& message) override;
    void OnInitDialog();
    void OnDestroy();
    void ShowTexts();
    void ShowSelection();
    void UpdateEnabling();

    com::Ptr<IHARTGuiCallback> m_callback;
    com::Ptr<IDTMBaseServices> m_services;
    CAddressListView m_list;
    CUIAddrManager m_rows{static_cast<IEditDTMAddrDialog2*>(this)};
    CLayoutManager m_layout{*this};
    bool m_controlsEnabled = true;
    bool m_privateDialogsAllowed = true;
};
