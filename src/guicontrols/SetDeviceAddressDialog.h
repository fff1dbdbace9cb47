#pragma once

#include "interfaces/Quelview.h"
#include "interfaces/Quelwidget.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"
#include "uiframework/controls/PackedAsciiEdit.h"

// Where the user checks and corrects the tag and the short address of a newly attached Device DTM. Used on the
// frame's user-interface thread.
class CSetDeviceAddressDialog : public ole::CompositeControl,
                                public com::Dual<ISetDeviceAddressDialog, kQuelviewLibrary>
{
public:
    using Interfaces = com::InterfaceMap<ISetDeviceAddressDialog, IDispatch, ControlInterfaces>;

    CSetDeviceAddressDialog();

    // ISetDeviceAddressDialog
    STDMETHODIMP SetDeviceAddressCallback(IDispatch* guiCallback, IDispatch* dtmBaseServices) override;
    // Writes what the user changed. E_FAIL for an invalid address, and for a refused change, which stays pending.
    STDMETHODIMP UpdateDeviceAddress() override;
    // Reads the new child's values and shows them.
    STDMETHODIMP SetDeviceAddress() override;
    STDMETHODIMP EnableControls(long enabled) override;

private:
    win::Result OnMessage(const win::Message& message) override;
    void OnInitDialog();
    void ReadChild();
    bool WriteTag(const std::wstring& tag);
    bool WriteAddress(const std::wstring& text, short address);
    void PointOut(int editId);

    com::Ptr<IDTMBaseServices> m_services;
    com::Ptr<IHARTGuiCallback> m_callback;
    std::wstring m_systemTag;
    // What the fields show for the child's present values.
    std::wstring m_tag;
    std::wstring m_addressText;
    CPackedAsciiEdit m_tagEdit;
    win::UniqueIcon m_icon;
};
