/*
 * Turns COM calls that the frame or a user interface makes on the DTM into calls on one shared
 * implementation object, with the arguments handed on and the HRESULT handed back. The exceptions
 * are the function block methods, which answer on the spot, and the persistence methods, which are
 * only declared here. The shell base class reaches the same object through Dtm(), so both ways in
 * work on the same settings, children and modem. The class adds no state of its own besides the
 * pointer to that object.
 */
#pragma once

#include "dtmbaselibrary/frame/DTMShell.h"
#include "dtmcore/DTMCoreImpl.h"
#include "interfaces/Quelcore.h"
#include "interfaces/QuelcoreInterfaces.h"
#include "platform/com/Bstr.h"

// The COM object that the frame creates. It leads every method into the HART core. Frame's thread.
class CDTMCore : public CDTMShell,
                 public com::Dual<IDTMCore, kQuelcoreLibrary>,
                 public com::Dual<IDtmSingleInstanceDataAccess, kFdtLibrary>,
                 public com::Dual<IDtmOnlineDiagnosis, kFdtLibrary>,
                 public com::Dual<IFdtFunctionBlockData, kFdtLibrary>,
                 public com::Dual<IGeneralComponentsDelegate, kQuelcoreInterfacesLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IDTMCore, CDTMShell::Interfaces, IDtmSingleInstanceDataAccess,
                                         IFdtFunctionBlockData, IGeneralComponentsDelegate, IDtmOnlineDiagnosis>;

    // IPersistStreamInit
    STDMETHODIMP Load(IStream* stream) override;
    // The core's StoreSettingsInDataSet has to run before an image of the data set goes out, or
    // the image holds the settings text of the last update.
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;

    // IDtmSingleInstanceDataAccess
    STDMETHODIMP GetItemList(BSTR* items) override { return m_core->_GetItemList(items); }
    // A failed read or write does not show in the HRESULT: the core logs it and gives S_OK with an
    // empty text, so the caller has to look at the text.
    STDMETHODIMP Read(BSTR selection, BSTR* items) override { return m_core->_Read(selection, items); }
    STDMETHODIMP Write(BSTR items, BSTR* written) override { return m_core->_Write(items, written); }

    // IDtmOnlineDiagnosis
    STDMETHODIMP Compare(BSTR* comparison) override { return m_core->_Compare(comparison); }
    STDMETHODIMP GetDeviceStatus(BSTR* status) override { return m_core->_GetDeviceStatus(status); }

    // IFdtFunctionBlockData: a modem has no function blocks.
    STDMETHODIMP SelectFBInstance(BSTR, VARIANT_BOOL* result) override { return com::Return(result, VARIANT_FALSE); }
    STDMETHODIMP GetFBInstanceData(BSTR, BSTR* data) override { return com::ReturnText(data, {}); }

    // IGeneralComponentsDelegate
    STDMETHODIMP GetValue(BSTR settingId, BSTR* value) override { return m_core->GetValue(settingId, value); }
    // The core only passes the pair to its settings. SendSaveRequest is the call that updates the
    // stored text and publishes the data set.
    STDMETHODIMP SetValue(BSTR settingId, BSTR value) override { return m_core->SetValue(settingId, value); }
    STDMETHODIMP GetDeviceDtmSystemTag(BSTR* systemTag) override { return m_core->GetDeviceDtmSystemTag(systemTag); }
    STDMETHODIMP GetDeviceDtmTag(BSTR* tag) override { return m_core->GetDeviceDtmTag(tag); }
    STDMETHODIMP SetDeviceDtmTag(BSTR systemTag, BSTR tag) override { return m_core->SetDeviceDtmTag(systemTag, tag); }
    STDMETHODIMP GetDeviceDtmAddress(short* address) override { return m_core->GetDeviceDtmAddress(address); }
    // Concerns the child DTM that the system tag names, whereas SetDeviceAddress goes through the
    // HART functions to a device.
    STDMETHODIMP SetDeviceDtmAddress(BSTR systemTag, short address) override
    {
        return m_core->SetDeviceDtmAddress(systemTag, address);
    }
    STDMETHODIMP Scan(IDispatch* scanEvents) override { return m_core->Scan(scanEvents); }
    STDMETHODIMP SendSaveRequest() override { return m_core->SendSaveRequest(); }
    STDMETHODIMP SetDeviceAddress(short oldAddress, short newAddress, VARIANT_BOOL* status) override
    {
        return m_core->SetDeviceAddress(oldAddress, newAddress, status);
    }
    STDMETHODIMP UpdateEditChildDTMAddrDlg(IDispatch* dialog) override
    {
        // This interface carries no system tag to exclude, so null is passed for it.
        return m_core->UpdateEditChildDTMAddrDlg(dialog, nullptr);
    }
    STDMETHODIMP ChangeChildDTMAddr(short oldAddress, BSTR tag, BSTR deviceType, BSTR manufacturer,
                                    short newAddress) override
    {
        return m_core->ChangeChildDTMAddr(oldAddress, tag, deviceType, manufacturer, newAddress);
    }
    STDMETHODIMP ShowHelp(BSTR topic) override { return m_core->ShowHelp(topic); }
    STDMETHODIMP GetComPort(BSTR* port) override { return m_core->GetComPort(port); }
    STDMETHODIMP IsPrivateDialogEnabled(VARIANT_BOOL* enabled) override
    {
        return m_core->IsPrivateDialogEnabled(enabled);
    }

private:
    // Works only once this object is built, because m_core is created after the base classes.
    CDTMBase& Dtm() override { return *m_core; }

    // Has to be a shared_ptr: the core calls shared_from_this for its shutdown thread and for a
    // scan, and either may outlive this COM object.
    const std::shared_ptr<CDTMCoreImpl> m_core = std::make_shared<CDTMCoreImpl>();
};
