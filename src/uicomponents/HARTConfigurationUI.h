#pragma once

#include "guicontrols/shared/TextLookup.h"
#include "interfaces/Quelwidget.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"
#include "uicomponents/SettingField.h"

#include <array>

// The control in which the user edits the HART communication settings and tests the port. It reaches the DTM through
// IHARTGuiCallback alone. Used on the host's window thread.
class CHARTConfigurationUI : public ole::CompositeControl, public com::Dual<IHARTConfigurationUI, kQuelwidgetLibrary>
{
public:
    using Interfaces =
        com::InterfaceMap<IHARTConfigurationUI, com::Via<IDispatch, IHARTConfigurationUI>, ControlInterfaces>;

    CHARTConfigurationUI();

    STDMETHODIMP SetConfigurationCallback(IDispatch* callback) override;
    // S_FALSE when the input is refused or there is no call-back; nothing is written then.
    STDMETHODIMP UpdateHARTSettings() override;
    STDMETHODIMP EnableControls(LONG enabled) override;
    STDMETHODIMP get_Modified(VARIANT_BOOL* modified) override;

private:
    win::Result OnMessage(const win::Message& message) override;
    win::Result OnCommand(const win::Message& message);
    void OnInitDialog();

    // In the order in which the settings are read and written.
    auto Fields()
    {
        return std::array{&m_port, &m_accessMode, &m_preambles, &m_master, &m_retries, &m_scanStart, &m_scanEnd};
    }

    void FillNamedChoices();
    void ShowSettings();
    void SelectFromSetting(CSettingField& field);
    void RefreshPorts();
    void RunSelfTest();

    bool CheckInput();
    void Refuse(const CSettingField& field, const DialogText& reason);

    bool IsModified();
    void TrackChange(CSettingField& field, const std::wstring& value);
    void TakeSnapshot();
    void NotifyChanged();
    void ShowText(int controlId, const DialogText& text);

    com::Ptr<IHARTGuiCallback> m_callback;
    bool m_enabled = true;
    win::UniqueIcon m_markerIcon;
    CSettingField m_port;
    CSettingField m_accessMode;
    CSettingField m_preambles;
    CSettingField m_master;
    CSettingField m_retries;
    CSettingField m_scanStart;
    CSettingField m_scanEnd;
};
