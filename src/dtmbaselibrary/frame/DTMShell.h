#pragma once

#include "dtmbaselibrary/frame/DTMBase.h"
#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"
#include "platform/ModulePath.h"

#include <ocidl.h>

// The base of a DTM's COM class: it leads the interfaces that CDTMBase serves into that object, and starts and
// ends it. The derived class owns the object, and adds its own interfaces to the map. Frame's thread.
class CDTMShell : public com::ObjectRoot,
                  public com::Dual<IDtm, kFdtLibrary>,
                  public com::Dual<IDtm2, kFdtLibrary>,
                  public com::Dual<IDtmActiveXInformation, kFdtLibrary>,
                  public com::Dual<IDtmChannel, kFdtLibrary>,
                  public com::Dual<IDtmDocumentation, kFdtLibrary>,
                  public com::Dual<IDtmInformation, kFdtLibrary>,
                  public com::Dual<IDtmInformation2, kFdtLibrary>,
                  public com::Dual<IDtmParameter, kFdtLibrary>,
                  public com::Dual<IFdtEvents, kFdtLibrary>,
                  public com::Dual<IDTMBaseServices, kSatelliteLibrary>,
                  public com::Dual<ILinkedDTMList, kSatelliteLibrary>,
                  public IPersistStreamInit
{
public:
    using Interfaces = com::InterfaceMap<com::Via<IDispatch, IDtm>, IDtm, IDtmActiveXInformation, IDTMBaseServices,
                                         IDtmInformation, IDtmParameter, IFdtEvents, IPersistStreamInit, ILinkedDTMList,
                                         IDtmChannel, IDtm2, IDtmInformation2, IDtmDocumentation>;

    // IPersistStreamInit
    STDMETHODIMP GetClassID(CLSID* classId) override { return Dtm()._GetClassID(classId); }
    STDMETHODIMP IsDirty() override { return Dtm()._IsDirty(); }
    STDMETHODIMP Load(IStream* stream) override { return Dtm()._Load(stream); }
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override { return Dtm()._Save(stream, clearDirty); }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override { return Dtm()._GetSizeMax(size); }
    STDMETHODIMP InitNew() override { return Dtm()._InitNew_IPersistInit(); }

    // IDtm
    STDMETHODIMP Environment(BSTR systemTag, IFdtContainer* container, VARIANT_BOOL* result) override
    {
        return Dtm()._Environment(systemTag, container, result);
    }
    STDMETHODIMP InitNew(BSTR deviceType, VARIANT_BOOL* result) override { return Dtm()._InitNew(deviceType, result); }
    STDMETHODIMP Config(BSTR userInfo, VARIANT_BOOL* result) override { return Dtm()._Config(userInfo, result); }
    STDMETHODIMP SetCommunication(IFdtCommunication* communication, VARIANT_BOOL* result) override
    {
        return Dtm()._SetCommunication(communication, result);
    }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override { return Dtm()._PrepareToRelease(result); }
    STDMETHODIMP PrepareToReleaseCommunication(VARIANT_BOOL* result) override
    {
        return Dtm()._PrepareToReleaseCommunication(result);
    }
    STDMETHODIMP ReleaseCommunication(VARIANT_BOOL* result) override { return Dtm()._ReleaseCommunication(result); }
    STDMETHODIMP PrepareToDelete(VARIANT_BOOL* result) override { return Dtm()._PrepareToDelete(result); }
    STDMETHODIMP SetLanguage(long languageId, VARIANT_BOOL* result) override
    {
        return Dtm()._SetLanguage(languageId, result);
    }
    STDMETHODIMP GetFunctions(BSTR operationPhase, BSTR* functions) override
    {
        return Dtm()._GetFunctions(operationPhase, functions);
    }
    STDMETHODIMP InvokeFunctionRequest(BSTR invokeId, BSTR functionCall, VARIANT_BOOL* result) override
    {
        return Dtm()._InvokeFunctionRequest(invokeId, functionCall, result);
    }
    STDMETHODIMP PrivateDialogEnabled(VARIANT_BOOL enabled, VARIANT_BOOL* result) override
    {
        return Dtm()._PrivateDialogEnabled(enabled, result);
    }

    // IDtm2
    STDMETHODIMP Environment2(BSTR systemTag, IFdtContainer* container, BSTR fdtVersion, VARIANT_BOOL* result) override
    {
        return Dtm()._Environment2(systemTag, container, fdtVersion, result);
    }
    STDMETHODIMP SetSystemGuiLabel(BSTR label, VARIANT_BOOL* result) override
    {
        return Dtm()._SetSystemGuiLabel(label, result);
    }

    // IDtmActiveXInformation, IDtmChannel, IDtmDocumentation, IDtmInformation, IDtmInformation2, IDtmParameter
    STDMETHODIMP GetActiveXGuid(BSTR functionCall, BSTR* classId) override
    {
        return Dtm()._GetActiveXGuid(functionCall, classId);
    }
    STDMETHODIMP GetActiveXProgId(BSTR functionCall, BSTR* progId) override
    {
        return Dtm()._GetActiveXProgId(functionCall, progId);
    }
    STDMETHODIMP GetChannels(IFdtChannelCollection** channels) override { return Dtm()._GetChannels(channels); }
    STDMETHODIMP GetDocumentation(BSTR functionCall, BSTR* documentation) override
    {
        return Dtm()._GetDocumentation(functionCall, documentation);
    }
    STDMETHODIMP GetInformation(BSTR* information) override { return Dtm()._GetInformation(information); }
    STDMETHODIMP GetDeviceIdentificationInformation(BSTR deviceType, BSTR protocolId, BSTR* identification) override
    {
        return Dtm()._GetDeviceIdentificationInformation(deviceType, protocolId, identification);
    }
    STDMETHODIMP GetParameters(BSTR parameterPath, BSTR* parameters) override
    {
        return Dtm()._GetParameters(parameterPath, parameters);
    }
    STDMETHODIMP SetParameters(BSTR parameterPath, BSTR parameters, VARIANT_BOOL* result) override
    {
        return Dtm()._SetParameters(parameterPath, parameters, result);
    }

    // IFdtEvents
    STDMETHODIMP OnChildParameterChanged(BSTR systemTag) override { return Dtm()._OnChildParameterChanged(systemTag); }
    STDMETHODIMP OnParameterChanged(BSTR systemTag, BSTR parameter) override
    {
        return Dtm()._OnParameterChanged(systemTag, parameter);
    }
    STDMETHODIMP OnLockDataSet(BSTR systemTag, BSTR userName) override
    {
        return Dtm()._OnLockDataSet(systemTag, userName);
    }
    STDMETHODIMP OnUnlockDataSet(BSTR systemTag, BSTR userName, VARIANT_BOOL* result) override
    {
        return Dtm()._OnUnlockDataSet(systemTag, userName, result);
    }

    // IDTMBaseServices
    STDMETHODIMP CloseRequest(BSTR invokeId) override { return Dtm()._CloseRequest(invokeId); }
    STDMETHODIMP GetNLSString(BSTR key, BSTR* text) override { return Dtm().GetNLSString(key, text); }
    STDMETHODIMP LockDataSet(VARIANT_BOOL* result) override { return Dtm()._LockDataSet(result); }
    STDMETHODIMP UnlockDataSet(VARIANT_BOOL* result) override { return Dtm()._UnlockDataSet(result); }
    STDMETHODIMP GetVersionInfo(BSTR* version) override { return Dtm()._GetVersionInfo(version); }
    STDMETHODIMP GetDTMInfo(BSTR* document) override { return Dtm()._GetDTMInfo(document); }
    STDMETHODIMP GetItem(BSTR name, VARIANT* value) override { return Dtm()._GetItem(name, value); }
    STDMETHODIMP SetItem(BSTR name, VARIANT value, VARIANT_BOOL* result) override
    {
        return Dtm()._SetItem(name, value, result);
    }
    STDMETHODIMP RegisterActiveXControl(BSTR name, BSTR invokeId, IUnknown* control, VARIANT_BOOL lockDataSet,
                                        VARIANT_BOOL* result) override
    {
        return Dtm()._RegisterActiveXControl(name, invokeId, control, lockDataSet, result);
    }
    STDMETHODIMP UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlockDataSet, VARIANT_BOOL* result) override
    {
        return Dtm()._UnregisterActiveXControl(invokeId, unlockDataSet, result);
    }

    // ILinkedDTMList
    STDMETHODIMP Refresh(BSTR channelPath, BSTR busCategory) override
    {
        return Dtm()._Refresh(channelPath, busCategory);
    }
    STDMETHODIMP Clear() override { return Dtm()._Clear(); }
    STDMETHODIMP GetTag(long index, BSTR* tag) override { return Dtm()._GetTag(index, tag); }
    STDMETHODIMP GetName(long index, BSTR* name) override { return Dtm()._GetName(index, name); }
    STDMETHODIMP GetBusInformation(long index, BSTR* busInformation) override
    {
        return Dtm()._GetBusInformation(index, busInformation);
    }
    STDMETHODIMP SetBusInformation(long index, BSTR busInformation) override
    {
        return Dtm()._SetBusInformation(index, busInformation);
    }
    STDMETHODIMP GetCount(long* count) override { return Dtm()._GetCount(count); }

protected:
    virtual CDTMBase& Dtm() = 0;

    HRESULT FinalConstruct() override { return Dtm().Initialize(ThisModule(), this) ? S_OK : E_FAIL; }
    void FinalRelease() override { Dtm().Terminate(); }
};
