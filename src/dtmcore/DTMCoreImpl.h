#pragma once

#include "dtmbaselibrary/communication/ChannelCallbackBase.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/frame/IStateObserver.h"
#include "dtmbaselibrary/frame/StringObject.h"
#include "dtmcore/ChildDevices.h"
#include "dtmcore/ItemAccess.h"
#include "dtmcore/jobs/AddressMapping.h"
#include "dtmcore/jobs/JobHandler.h"
#include "dtmcore/LoggerSettings.h"
#include "dtmcore/Settings.h"
#include "modemaccess/GeneralComponentsFactory.h"

#include <atomic>
#include <memory>
#include <optional>

// Makes the generic DTM a HART Communication DTM. Frame's thread, unless a hook's interface says otherwise.
//
// The shutdown thread and the scan worker share it with the COM object, so it may be destroyed on either of them.
// By then Terminate has closed the modem and let go of all that belongs to the frame's apartment.
class CDTMCoreImpl final : public CDTMBase,
                           public CChannelCallbackBase,
                           public IStateObserver,
                           public IMessageLogger,
                           public std::enable_shared_from_this<CDTMCoreImpl>
{
public:
    CDTMCoreImpl();

    using CDTMBase::Initialize;
    bool Initialize(HINSTANCE module, IDtm* self) override;
    void Terminate() override;

    // After a load, and before the image of the data set is handed out. Both log a failure and then give false.
    bool ApplyStoredSettings();
    bool StoreSettingsInDataSet();

    // IDtmSingleInstanceDataAccess, IDtmOnlineDiagnosis
    HRESULT _GetItemList(BSTR* items);
    HRESULT _Read(BSTR selection, BSTR* items);
    HRESULT _Write(BSTR items, BSTR* written);
    HRESULT _Compare(BSTR* comparison);
    HRESULT _GetDeviceStatus(BSTR* status);

    // IGeneralComponentsDelegate
    HRESULT GetValue(BSTR settingId, BSTR* value);
    HRESULT SetValue(BSTR settingId, BSTR value);
    HRESULT GetComPort(BSTR* port);
    HRESULT SendSaveRequest();
    HRESULT GetDeviceDtmSystemTag(BSTR* systemTag);
    HRESULT GetDeviceDtmTag(BSTR* tag);
    HRESULT SetDeviceDtmTag(BSTR systemTag, BSTR tag);
    HRESULT GetDeviceDtmAddress(short* address);
    HRESULT SetDeviceDtmAddress(BSTR systemTag, short address);
    HRESULT UpdateEditChildDTMAddrDlg(IDispatch* dialog, BSTR excludedSystemTag);
    HRESULT ChangeChildDTMAddr(short oldAddress, BSTR tag, BSTR deviceType, BSTR manufacturer, short newAddress);
    HRESULT Scan(IDispatch* scanEvents);
    HRESULT SetDeviceAddress(short oldAddress, short newAddress, VARIANT_BOOL* status);
    HRESULT ShowHelp(BSTR functionId);
    using CDTMBase::IsPrivateDialogEnabled;
    HRESULT IsPrivateDialogEnabled(VARIANT_BOOL* enabled);

    // IDTMBaseCallback
    void Callback_SetLanguage(const std::wstring& language) override;
    bool Callback_IsDeviceTypeSupported(CDeviceType& deviceType) override;
    void Callback_GetDTMInformation(CDTMInformationDocument& document) override;
    void Callback_GetClassID(CLSID* classId) override;
    void Callback_PreInitialize() override;
    void Callback_SetDeviceType(CDeviceType& deviceType) override;
    std::wstring Callback_GetTag() const override;
    bool Callback_SetCommunication() override;
    bool Callback_PrepareToReleaseCommunication(bool& willSignalLater) override;
    bool Callback_ReleaseCommunication() override;
    bool Callback_PrepareToRelease() override;
    bool Callback_ExecuteFunction(long functionId, const std::wstring&, const std::wstring&, bool&) override;
    bool Callback_SetParameterDocument(CDTMParameterDocument& document) override;
    void Callback_GetDocumentation(long functionId, ApplicationId, CDocumentation& documentation) override;
    void Callback_LibraryNotification(LibraryNotification kind) override;
    void Callback_UpdateFunctions(const CXmlDocument& functions, OperationPhase) override;
    bool Callback_SetItem(const std::wstring& name, const VARIANT& value) override;
    std::wstring Callback_GetDeviceIdentification(CDeviceType&, const std::wstring&) override;

    // CChannelCallbackBase
    bool ValidateChannelParameters(const std::wstring&, const std::wstring&, const std::wstring& parameters) override;
    void OnChildrenChanged(const std::wstring&, CDTMProxy& child, bool added) override;
    void SetChildrenAddresses(const std::wstring&, CDtmDeviceList& devices) override;

    // IStateObserver
    void OnStateChanged(DtmState, DtmState, const std::wstring&) override;

    // IMessageLogger
    void LogMessage(const std::wstring& text) override;

private:
    auto Tag() const
    {
        return [this] { return GetTag(); };
    }

    void ReadLoggerSettings();
    // These report what stands in their way to the frame, and then give false.
    bool RequireFile(const std::wstring& path);
    bool LoadFunctions(const std::wstring& path);
    bool AddHartChannel();

    void OnConfigured();
    void MigrateDataSet();

    bool CloseModem(); // false when the job handler's threads are still to be stopped
    void ShutdownThread(bool jobsStopped);

    template <class Work>
    HRESULT Answer(const Location& location, BSTR* result, Work&& work);
    bool AddDocumentVariable(const CXmlDocument& documentation, const wchar_t* settingKey, const wchar_t* textKey);

    // In the order of dependence: the job handler uses the factory and the mapping to its end.
    CStringObject m_tag;
    CGeneralComponentsFactory m_factory{this};
    CSettings m_settings;
    CAddressMapping m_addresses;
    CJobHandler m_jobHandler{*this, *this};
    CItemAccess m_items{*this, m_tag};
    CChildDevices m_children{*this};

    std::optional<LoggerSettings> m_loggerSettings;
    bool m_modemBound = false;
    std::atomic<bool> m_reportUnreadableSettings = false; // at a load there is no frame to tell yet
    std::atomic<bool> m_versionMismatch = false;          // the data set is of another version of our device type
};
