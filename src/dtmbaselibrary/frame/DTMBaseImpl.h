#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/GitCookie.h"
#include "dtmbaselibrary/frame/DTMStateMachine.h"
#include "dtmbaselibrary/frame/FdtVersionExtender.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/frame/IFdtInterfaceAccess.h"
#include "dtmbaselibrary/frame/InternalPersistenceAdapter.h"
#include "dtmbaselibrary/frame/LibraryNotification.h"
#include "dtmbaselibrary/frame/OnlineStateObserver.h"
#include "dtmbaselibrary/frame/PersistenceManager.h"
#include "dtmbaselibrary/frame/UIManager.h"
#include "dtmbaselibrary/model/DeviceType.h"
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"
#include "dtmbaselibrary/model/FunctionManagerImpl.h"
#include "dtmbaselibrary/model/IParameterDocumentOwner.h"
#include "dtmbaselibrary/model/LinkedDTMListImpl.h"
#include "dtmbaselibrary/model/UserInfo.h"
#include "interfaces/Fdt.h"

#include <array>
#include <atomic>
#include <memory>

class CBaseException;
class CMessageDecoupler;
class IDTMBaseCustomization;
class Location;

// The state behind the facade CDTMBase: it owns the DTM's member objects, keeps its status values and is its
// one road to the frame. Any thread may call the four interfaces; the rest belongs to the frame's thread.
class CDTMBaseImpl final : public IDTMNotification,
                           public IContainerServices,
                           public IFdtInterfaceAccess,
                           public IDTMStatus,
                           private IParameterDocumentOwner
{
public:
    CDTMBaseImpl();
    ~CDTMBaseImpl() override;
    CDTMBaseImpl(const CDTMBaseImpl&) = delete;
    CDTMBaseImpl& operator=(const CDTMBaseImpl&) = delete;

    // Nothing is owned; the module and the decoupler may be null. Terminate must follow, also after a failure.
    void Initialize(IDTMBaseCallback* callback, IDTMBaseCustomization* customization, HINSTANCE module,
                    CMessageDecoupler* decoupler);
    void Terminate();

    CPersistenceManager& GetPersistenceManager() { return m_persistenceManager; }
    CDTMStateMachine& GetStateMachine() { return m_stateMachine; }
    CDTMParameterDocumentImpl& GetParameterDocument() { return m_parameterDocument; }
    CFunctionManagerImpl& GetFunctionManager() { return m_functionManager; }
    CUIManager& GetUIManager() { return m_uiManager; }
    CLinkedDTMListImpl& GetLinkedDTMList() { return m_linkedDTMList; }
    CUserInfo& GetUserInfo() { return m_userInfo; }
    CDeviceType& GetDeviceType() override { return m_deviceType; }
    // Null before Initialize.
    std::shared_ptr<CFdtVersionExtenderBase> GetFdtVersionExtender() const;
    std::wstring GetSchemaPath() const;

    void SetSystemTag(const std::wstring& systemTag);
    // Null lets go of the interface. SetContainer also asks the frame for its schema folder.
    void SetContainer(IFdtContainer* container);
    void SetCommunication(IFdtCommunication* communication);
    void SetUserInfo(const std::wstring& userInformation);
    void SetDeviceType(const CDeviceType& accepted);
    void SetFdtVersion(FdtVersion version);
    void SetLanguage(const std::wstring& language);

    void RegisterLibraryNotification(LibraryNotification kind, bool enable);
    bool IsLibraryNotificationEnabled(LibraryNotification kind) const;
    // Tells the derived DTM if it registered for that kind, and returns whether it did.
    bool QueryLibraryNotification(LibraryNotification kind);

    // Null before Initialize and after Terminate.
    com::Ptr<IFdtChannelCollection> GetChannelCollection() override;
    void AddChannel(const std::wstring& name, IFdtChannel* channel);
    void ClearChannels();
    // Throws CBaseException (channel not found).
    com::Ptr<IFdtChannel> FindChannelByName(const std::wstring& name);

    // For the receiver of the message that a decoupled CloseActiveXRequest posts: gives the invoke id that
    // wParam carries, and frees it.
    static std::wstring TakePostedInvokeId(WPARAM wParam);

    // IDTMNotification
    void SignalParameterChanged() override;
    bool SignalSaveRequest() override;
    void SignalFunctionChanged() override;
    void SignalFunctionFinished(const std::wstring& invokeId, bool success) override;
    void SingalApplicationClosed(const std::wstring& invokeId) override;
    void SignalPreparedToRelease() override;
    void SignalScanResponse(const std::wstring& invokeId, const std::wstring& response) override;
    void SignalError(const std::wstring& message) override;
    void SignalOnlineStateChanged(bool online) override;
    void SignalPreparedToReleaseCommunication() override;
    void SignalProgress(const std::wstring& title, short percentage, bool show) override;
    void SignalUploadFinished(const std::wstring& invokeId, bool success) override;
    void SignalDownloadFinished(const std::wstring& invokeId, bool success) override;
    void SignalPrint(int functionId, bool check) override;
    bool SignalAuditTrailTransaction(bool start) override;
    void SignalAuditTrailEvent(const std::wstring& document) override;
    void SignalExplorerViewEventA(const std::wstring& first, const std::wstring& second) override;
    void SignalExplorerViewEventB(const std::wstring& first, const std::wstring& second) override;
    void SignalExplorerViewEventC(const std::wstring& first, const std::wstring& second) override;

    // IContainerServices
    bool OpenActiveXRequest(const std::wstring& functionCall) override;
    bool CloseActiveXRequest(const std::wstring& invokeId, bool decoupled) override;
    std::function<void()> PrepareCloseActiveXRequest(const std::wstring& invokeId) override;
    bool LockDataSet() override;
    bool UnlockDataSet() override;
    com::Ptr<IUnknown> GetDTMForSystemTag(const std::wstring& systemTag) override;
    bool ReleaseDTMForSystemTag(const std::wstring& systemTag) override;
    bool IsProtocolRequired(const std::wstring& childSystemTag, const std::wstring& protocolId) override;
    void GetLinkedDTMs(const std::wstring& parentSystemTag, const std::wstring& channelPath,
                       std::vector<std::wstring>& systemTags) override;
    std::wstring UserDialog(const std::wstring& userDialog) override;
    com::Ptr<IFdtContainer> GetFrameInterface() override;
    void GetChildren(const std::wstring& channelName, std::vector<std::wstring>& systemTags) override;
    void DeleteChild(const std::wstring& channelName, const std::wstring& childSystemTag) override;
    std::wstring CreateChild(const std::wstring& channelName, const std::wstring& childDescription) override;

    // IFdtInterfaceAccess
    com::Ptr<IFdtCommunication> GetCommunication() override;
    com::Ptr<IDtmEvents> GetDtmEvents() override;
    com::Ptr<IDtmEvents2> GetFrameExtensionA() override;
    com::Ptr<IScanResponseFrame> GetFrameExtensionB() override;
    com::Ptr<IDtmAuditTrailEvents> GetFdtFrameInterface() override;

    // IDTMStatus
    void SetState(DtmState state, bool force, const std::wstring& context) override;
    void SetDataSetState(DataSetState state) override;
    void SetIsCommunicating(CommunicationActivity activity) override;
    void SetIsCommunicating(bool communicating) override;
    DtmState GetState() const override;
    DataSetState GetDataSetState() const override;
    void VerifyCondition(OutgoingCondition condition) const override;
    void VerifyCondition(CallCondition condition) const override;
    bool IsBusy() const override;
    void SetBusy(bool busy) override;
    std::wstring GetTag() const override;
    std::wstring GetSystemTag() const override;
    std::wstring GetVersionInfo() const override;
    bool IsPrivateDialogEnabled() const override;
    void CanOpenPrivateDialog(bool enabled) override;
    bool IsFdtVersion121() const override;
    std::wstring GetSystemGuiLabel() const override;
    void SetSystemGuiLabel(const std::wstring& label) override;
    void SetIsModifiedInDevice(bool modified) override;
    bool GetIsModifiedInDevice() const override;
    std::wstring GetLanguage() const override;

private:
    template <class Interface, class... Parameters>
    using FrameMethod = HRESULT (STDMETHODCALLTYPE Interface::*)(Parameters...);

    enum class EventOutcome
    {
        Sent, // whatever the frame answered
        NotOffered,
        Unreachable,
    };

    static constexpr std::size_t kLibraryNotificationKinds =
        static_cast<std::size_t>(LibraryNotification::SystemGuiLabelChanged) + 1;

    // IParameterDocumentOwner
    IDTMStatus& GetStatus() override { return *this; }
    IDTMBaseCallback& GetCallback() override { return *m_callback; }
    bool IsDataSetDirty() override { return m_persistenceManager.IsDirty(); }

    // The source name of log entries, asked for only when one is written.
    auto Tag() const
    {
        return [this] { return GetTag(); };
    }

    void SelfRegistration(HINSTANCE module);

    template <class Value>
    Value Read(const Value& member) const;
    template <class Value>
    bool Store(Value& member, const Value& value);
    bool RecordActivity(CommunicationActivity activity);
    CBaseException Rejection(const Location& location, const std::wstring& conditionName) const;

    template <class Interface>
    com::Ptr<Interface> QueryFrame();
    template <class Interface>
    com::Ptr<Interface> AdmitAndQueryFrame(OutgoingCondition condition);
    template <class Interface, class... Parameters, class... Arguments>
    EventOutcome RaiseEvent(const Location& event, std::wstring_view failure,
                            FrameMethod<Interface, Parameters...> method, const Arguments&... arguments);
    void RaiseExplorerViewEvent(FrameMethod<IExplorerViewFrame, BSTR, BSTR> method, const std::wstring& first,
                                const std::wstring& second);
    void PublishTransferredData();

    com::Ptr<IFdtTopology> RequireTopology(const Location& location);
    std::wstring GetChannelPath(const std::wstring& channelName);
    bool ChildRequiresProtocol(IUnknown* child, const std::wstring& protocolId);

    // The plain values come first, so that the member objects can still read them while they are destroyed.
    IDTMBaseCallback* m_callback = nullptr;
    IDTMBaseCustomization* m_customization = nullptr;
    std::atomic<CMessageDecoupler*> m_messageDecoupler = nullptr;
    GitCookie<IFdtContainer> m_container;
    GitCookie<IFdtCommunication> m_communication;
    std::array<std::atomic<bool>, kLibraryNotificationKinds> m_libraryNotificationFlags{};

    // Guards the values below it, and is never held during a call to anything else.
    Threading::CCriticalSection m_lock;
    std::wstring m_systemTag;
    std::wstring m_systemGuiLabel;
    std::wstring m_language;
    std::wstring m_schemaPath;
    std::shared_ptr<CFdtVersionExtenderBase> m_fdtVersionExtender;
    DataSetState m_dataSetState = DataSetState::Default;
    bool m_modifiedInDevice = false;
    bool m_privateDialogEnabled = false;
    bool m_busy = false;
    bool m_isCommunicating = false;
    DWORD m_lastCommunicatingTick = 0;

    CDTMStateMachine m_stateMachine;
    CPersistenceManager m_persistenceManager;
    CInternalPersistenceAdapter m_persistenceAdapter;
    CDeviceType m_deviceType;
    CDTMParameterDocumentImpl m_parameterDocument;
    CUIManager m_uiManager;
    CFunctionManagerImpl m_functionManager;
    CUserInfo m_userInfo;
    com::Ptr<IFdtChannelCollection> m_channelCollection;
    CLinkedDTMListImpl m_linkedDTMList;
    COnlineStateObserver m_onlineStateObserver;
};
