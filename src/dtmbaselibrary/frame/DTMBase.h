#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/ErrorCode.h"
#include "dtmbaselibrary/foundation/FdtEnums.h"
#include "dtmbaselibrary/foundation/MessageDecoupler.h"
#include "dtmbaselibrary/frame/IChannelAdministration.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/frame/IDTMBaseCallback.h"
#include "dtmbaselibrary/frame/IDTMBaseCustomization.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/frame/IFdtInterfaceAccess.h"
#include "dtmbaselibrary/frame/LibraryNotification.h"
#include "platform/com/Ptr.h"

#include <memory>
#include <string>
#include <vector>

class CDTMBaseImpl;
class CDTMStateMachine;
class CFunctionManager;
class CPersistenceManager;
class CUIManager;
class Location;
struct IDtm;

// The generic DTM. A concrete DTM derives from it and overrides the hooks; its COM class (see CDTMShell) leads
// each FDT method into the method of the same name with a leading underscore, on the frame's thread.
//
// Any thread may use the accessors and the library's interfaces. Outside Initialize..Terminate, events are dropped,
// the state is Zombie, other values are empty, and whatever cannot do without the DTM throws NotInitialized.
class CDTMBase : public IDTMNotification,
                 public IContainerServices,
                 public IDTMStatus,
                 public IDTMBaseCallback,
                 public IFdtInterfaceAccess,
                 public IChannelAdministration,
                 public IDecoupledMessages,
                 public IDTMBaseCustomization
{
public:
    CDTMBase();
    ~CDTMBase() override;
    CDTMBase(const CDTMBase&) = delete;
    CDTMBase& operator=(const CDTMBase&) = delete;

    // The DTM keeps itself alive through `self` until PrepareToRelease has been answered, which happens from a
    // posted message. With a null `self` it is answered inside the call. A failure leaves nothing behind.
    virtual bool Initialize(HINSTANCE module, IDtm* self);
    // For a DTM whose PrepareToRelease is answered from a thread of its own.
    virtual bool Initialize(HINSTANCE module);
    virtual void Terminate();

    virtual void SetFdtVersion(FdtVersion version);

    // A member that is held outlasts Terminate. It still calls the DTM's hooks, so it must not outlast the DTM object.
    std::shared_ptr<CUIManager> GetUIManager() const;
    std::shared_ptr<CFunctionManager> GetFunctionManager() const;
    std::shared_ptr<CPersistenceManager> GetPersistenceManager() const;
    std::shared_ptr<CDTMStateMachine> GetStateMachine() const;
    std::shared_ptr<CDeviceType> GetDeviceType() const;

    // Holding this keeps the DTM object alive. It is for counting only: on another thread, call nothing through it.
    // Null once the DTM has let go of itself.
    com::Ptr<IDtm> GetSelfReference() const;
    // Expires with Terminate. For an object that the frame may keep longer than it keeps the DTM.
    std::weak_ptr<void> GetLifetime() const;

    void RegisterLibraryNotification(LibraryNotification kind, bool enable);

    // Shows the user the text of that code as an error message.
    void SignalErrorText(ErrorCode code);

    // Stores the present data in the data set. False when the frame refuses the lock or publishing fails.
    bool LockPublishUnlockSequence();

    // IPersistStreamInit
    HRESULT _GetClassID(CLSID* classId);
    HRESULT _IsDirty();
    HRESULT _Load(IStream* stream);
    HRESULT _Save(IStream* stream, BOOL clearDirty);
    HRESULT _GetSizeMax(ULARGE_INTEGER* size);
    HRESULT _InitNew_IPersistInit();

    // IDtm
    HRESULT _Environment(BSTR systemTag, IFdtContainer* container, VARIANT_BOOL* result);
    HRESULT _InitNew(BSTR deviceType, VARIANT_BOOL* result);
    HRESULT _Config(BSTR userInfo, VARIANT_BOOL* result);
    HRESULT _SetCommunication(IFdtCommunication* communication, VARIANT_BOOL* result);
    HRESULT _PrepareToRelease(VARIANT_BOOL* result);
    HRESULT _PrepareToReleaseCommunication(VARIANT_BOOL* result);
    HRESULT _ReleaseCommunication(VARIANT_BOOL* result);
    HRESULT _PrepareToDelete(VARIANT_BOOL* result);
    HRESULT _SetLanguage(long languageId, VARIANT_BOOL* result);
    HRESULT _GetFunctions(BSTR operationPhase, BSTR* functions);
    HRESULT _InvokeFunctionRequest(BSTR invokeId, BSTR functionCall, VARIANT_BOOL* result);
    HRESULT _PrivateDialogEnabled(VARIANT_BOOL enabled, VARIANT_BOOL* result);

    // IDtm2
    HRESULT _Environment2(BSTR systemTag, IFdtContainer* container, BSTR fdtVersion, VARIANT_BOOL* result);
    HRESULT _SetSystemGuiLabel(BSTR label, VARIANT_BOOL* result);

    // IDtmActiveXInformation, IDtmChannel, IDtmDocumentation, IDtmInformation, IDtmInformation2, IDtmParameter
    HRESULT _GetActiveXGuid(BSTR functionCall, BSTR* classId);
    HRESULT _GetActiveXProgId(BSTR functionCall, BSTR* progId);
    HRESULT _GetChannels(IFdtChannelCollection** channels);
    HRESULT _GetDocumentation(BSTR functionCall, BSTR* documentation);
    HRESULT _GetInformation(BSTR* information);
    HRESULT _GetDeviceIdentificationInformation(BSTR deviceType, BSTR protocolId, BSTR* identification);
    HRESULT _GetParameters(BSTR parameterPath, BSTR* parameters);
    HRESULT _SetParameters(BSTR parameterPath, BSTR parameters, VARIANT_BOOL* result);

    // IFdtEvents
    HRESULT _OnChildParameterChanged(BSTR systemTag);
    HRESULT _OnParameterChanged(BSTR systemTag, BSTR parameter);
    HRESULT _OnLockDataSet(BSTR systemTag, BSTR userName);
    HRESULT _OnUnlockDataSet(BSTR systemTag, BSTR userName, VARIANT_BOOL* result);

    // IDTMBaseServices
    HRESULT _CloseRequest(BSTR invokeId);
    HRESULT GetNLSString(BSTR key, BSTR* text);
    HRESULT _LockDataSet(VARIANT_BOOL* result);
    HRESULT _UnlockDataSet(VARIANT_BOOL* result);
    HRESULT _GetVersionInfo(BSTR* version);
    HRESULT _GetDTMInfo(BSTR* document);
    HRESULT _GetItem(BSTR name, VARIANT* value);
    HRESULT _SetItem(BSTR name, VARIANT value, VARIANT_BOOL* result);
    HRESULT _RegisterActiveXControl(BSTR name, BSTR invokeId, IUnknown* control, VARIANT_BOOL lockDataSet,
                                    VARIANT_BOOL* result);
    HRESULT _UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlockDataSet, VARIANT_BOOL* result);

    // ILinkedDTMList
    HRESULT _Refresh(BSTR channelPath, BSTR busCategory);
    HRESULT _Clear();
    HRESULT _GetTag(long index, BSTR* tag);
    HRESULT _GetName(long index, BSTR* name);
    HRESULT _GetBusInformation(long index, BSTR* busInformation);
    HRESULT _SetBusInformation(long index, BSTR busInformation);
    HRESULT _GetCount(long* count);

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

    // IFdtInterfaceAccess
    com::Ptr<IFdtCommunication> GetCommunication() override;
    com::Ptr<IDtmEvents> GetDtmEvents() override;
    com::Ptr<IDtmEvents2> GetFrameExtensionA() override;
    com::Ptr<IScanResponseFrame> GetFrameExtensionB() override;
    com::Ptr<IDtmAuditTrailEvents> GetFdtFrameInterface() override;

    // IChannelAdministration
    void AddChannel(const std::wstring& name, IFdtChannel* channel) override;
    com::Ptr<IFdtChannel> CreateChannel(ChannelKind kind, CDTMBase& owner, IJobHandlerBase* jobHandler,
                                        CChannelCallbackBase* callback, long channelNumber) override;
    com::Ptr<IFdtChannelCollection> GetChannelCollection() override;
    void ClearChannels() override;

    // IDecoupledMessages
    void OnDecoupledMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AsynchronousReleaseDTM() override;

    // IDTMBaseCustomization
    com::Ptr<IFdtChannelCollection> OnCreateChannelCollection() override;

    // IDTMBaseCallback: a DTM that serves no device type, has nothing to tell and agrees to every step of its life.
    void Callback_SetLanguage(const std::wstring&) override {}
    bool Callback_IsDeviceTypeSupported(CDeviceType&) override { return false; }
    std::wstring Callback_GetVersionInfo() const override { return {}; }
    void Callback_GetDTMInformation(CDTMInformationDocument&) override {}
    std::wstring Callback_GetDTMInformationXML() override { return {}; }
    void Callback_GetClassID(CLSID* classId) override { *classId = GUID_NULL; }
    void Callback_PreInitialize() override {}
    void Callback_SetDeviceType(CDeviceType&) override {}
    std::wstring Callback_GetTag() const override { return L"_tag_not_available"; }
    bool Callback_SetCommunication() override { return true; }
    bool Callback_PrepareToReleaseCommunication(bool&) override { return true; }
    bool Callback_ReleaseCommunication() override { return true; }
    bool Callback_PrepareToRelease() override { return true; }
    bool Callback_PrepareToDelete() override { return true; }
    bool Callback_ExecuteFunction(long, const std::wstring&, const std::wstring&, bool& handled) override
    {
        handled = false;
        return false;
    }
    void Callback_FillParameterDocument(CDTMParameterDocument&) override {}
    bool Callback_SetParameterDocument(CDTMParameterDocument&) override { return false; }
    void Callback_GetDocumentation(long, ApplicationId, CDocumentation&) override {}
    void Callback_LibraryNotification(LibraryNotification) override {}
    void Callback_UpdateFunctions(const CXmlDocument&, OperationPhase) override {}
    void Callback_GetItem(const std::wstring&, VARIANT*) override {}
    bool Callback_SetItem(const std::wstring&, const VARIANT&) override { return true; }
    void Callback_OnChildParameterChanged(const std::wstring&) override {}
    bool Callback_HookA(const std::wstring&) override { return true; }
    bool Callback_HookB(const std::wstring&) override { return true; }
    std::wstring Callback_GetDeviceIdentification(CDeviceType&, const std::wstring&) override { return {}; }

protected:
    virtual void CreateMessageDecoupler();
    // The device description that the user interfaces are given.
    virtual std::wstring GetEmptyText() const { return {}; }
    virtual void LoadSchemaCache();
    virtual void PublishIfConfigured();
    virtual void RunPreparedToReleaseStrategyThread();
    virtual void PostAsynchronousRelease();

    // May destroy the object.
    void ReleaseSelfReference();

private:
    class Call;

    // How the frame learns that the DTM is prepared to be released.
    enum class ReleaseStrategy
    {
        Synchronous,
        PostedMessage,
        ReleaseThread,
    };

    bool Start(HINSTANCE module, IDtm* self);
    void DestroyMessageDecoupler();
    void EnterEnvironment(CDTMBaseImpl& impl, BSTR systemTag, IFdtContainer* container);
    void LeaveCommunication(CDTMBaseImpl& impl);
    void VerifyNotBusy(const Location& location) const;
    void AnnounceRelease();
    std::wstring BuildInformation();
    std::wstring BuildDTMInfo(CDTMBaseImpl& impl);

    // Null outside Initialize..Terminate, where Impl throws.
    std::shared_ptr<CDTMBaseImpl> FindImpl() const;
    std::shared_ptr<CDTMBaseImpl> Impl() const;
    // These hand the former value out, so that it is released outside the lock.
    std::shared_ptr<CDTMBaseImpl> ExchangeImpl(std::shared_ptr<CDTMBaseImpl> impl);
    com::Ptr<IDtm> ExchangeSelfReference(IDtm* self);

    // Shared, because a call that is under way, on another thread or further up this one, may outlast Terminate.
    Threading::CCriticalSection m_lifeLock; // guards the next two
    std::shared_ptr<CDTMBaseImpl> m_impl;
    com::Ptr<IDtm> m_self;

    ReleaseStrategy m_releaseStrategy = ReleaseStrategy::Synchronous;
    CMessageDecoupler* m_decoupler = nullptr; // owned by its window
};
