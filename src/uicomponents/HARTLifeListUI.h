#pragma once

#include "guicontrols/shared/AddressListView.h"
#include "guicontrols/shared/LayoutManager.h"
#include "guicontrols/shared/UIAddrManager.h"
#include "interfaces/Quelbridge.h"
#include "interfaces/QuelcoreInterfaces.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"
#include "platform/window/Gdi.h"
#include "scanlist/ScanDeviceIdentification.h"
#include "uicomponents/GeneralHostDialog.h"
#include "uicomponents/HartInformation.h"

// The live list: it has the DTM scan the loop, shows the devices found and gives them new short addresses. Used on
// the host's window thread; the reports of the DTM's scan thread arrive there through COM.
class CHARTLifeListUI : public ole::CompositeControl,
                        public com::Dual<IHARTLifeListUI, kQuelwidgetLibrary>,
                        public com::Dual<IHARTLifeListUI2, kQuelwidgetLibrary>,
                        public com::Dual<IScanEvents, kQuelcoreInterfacesLibrary>,
                        public com::Dual<IProgressNotification, kQuelbridgeLibrary>,
                        public IAddressSettingCallback
{
public:
    using Interfaces = com::InterfaceMap<IHARTLifeListUI, com::Via<IDispatch, IHARTLifeListUI>, IHARTLifeListUI2,
                                         IScanEvents, IProgressNotification, ControlInterfaces>;

    CHARTLifeListUI();

    // IHARTLifeListUI
    STDMETHODIMP SetLifeListCallback(IDispatch* callback) override;
    STDMETHODIMP UpdateLifeList() override;
    STDMETHODIMP EnableControls(LONG enabled) override;
    STDMETHODIMP EnablePrivateDialogs(LONG enabled) override;

    // IHARTLifeListUI2
    STDMETHODIMP HasAddressChanged(VARIANT_BOOL* changed) override;
    // S_FALSE when a change was refused; it stays pending.
    STDMETHODIMP ApplyNewDeviceAddress() override;

    // IScanEvents and IProgressNotification
    STDMETHODIMP ScanFinished(BSTR resultXml, VARIANT_BOOL success) override;
    STDMETHODIMP Progress(BSTR message, short percentage, VARIANT_BOOL* cancel) override;

    // IAddressSettingCallback
    std::uint8_t GetCurrentAddress() override;
    bool ApplyAddressToSelection(std::uint8_t oldAddress, std::uint8_t newAddress) override;
    bool ApplyAddress(std::uint8_t oldAddress, std::uint8_t newAddress, int row) override;

private:
    win::Result OnMessage(const win::Message& message) override;
    void OnInitDialog();
    void OnDestroy();
    void OnSelectionChanged();

    void Scan();
    void ShowDevices(std::wstring_view resultXml);
    void ShowDeviceInformation();
    void ShowTexts();
    void UpdateEnabling();

    IDispatch* PrimaryDispatch() { return static_cast<IHARTLifeListUI*>(this); }
    CScanDeviceIdentification* DeviceInRow(int row);

    com::Ptr<IHARTGuiCallback> m_callback;
    CAddressListView m_list;
    CUIAddrManager m_addresses{PrimaryDispatch()};
    CLayoutManager m_layout{*this};
    win::UniqueFont m_informationFont;
    CHartInformation m_names;
    std::vector<CScanDeviceIdentification> m_devices; // by row
    std::optional<CGeneralHostDialog> m_progressDialog;
    // The window went during a scan, which is to stop at its next report.
    bool m_scanAbandoned = false;
    bool m_enabled = true;
    bool m_dialogsPermitted = true;
};
