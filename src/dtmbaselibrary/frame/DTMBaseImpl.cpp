/*
 * Connects one DTM to the FDT frame application that hosts it: keeps the DTM's status, owns its
 * managers and carries calls out to the frame over COM. Initialize has to run first, because it
 * wires the managers together and creates the channel collection; Terminate takes this apart
 * again. Simple status values go through Read and Store, which take m_lock. Events that need no
 * answer travel through RaiseEvent, which logs failures instead of throwing them. Container
 * services pass VerifyCondition before they reach the frame, and yes-or-no answers are judged by
 * Ask and Answer.
 */
#include "dtmbaselibrary/frame/DTMBaseImpl.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/MessageDecoupler.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/IDTMBaseCallback.h"
#include "dtmbaselibrary/frame/IDTMBaseCustomization.h"
#include "interfaces/FdtCalls.h"
#include "interfaces/Satellite.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/Handle.h"

#include <algorithm>
#include <concepts>
#include <functional>

namespace {

constexpr std::wstring_view kSatelliteFile = L"HarbrixSatellite_01.dll";
constexpr wchar_t kExplorerViewProgId[] = L"MorvaneUI.ExplorerView";
constexpr std::wstring_view kChildSystemTags = L"//DtmSystemTag/@systemTag";
// In place of the failure text of an event whose result does not matter.
constexpr std::wstring_view kFailureIgnored;
// Least time between two broadcasts of ongoing communication, applied in RecordActivity. After a
// broadcast at tick 5000, a report at 5060 is swallowed and one at 5100 goes out.
constexpr DWORD kOngoingBroadcastIntervalMs = 100;

// A response in this namespace can go to the frame through IDtmEvents::OnScanResponse;
// IsTopologyScan tests for it.
constexpr std::wstring_view kTopologyScanNamespace = L"x-schema:DTMTopologyScanSchema.xml";
// A root element without children in the topology scan namespace. SignalScanResponse sends it to
// end a scan whose real response the frame has no interface for.
constexpr std::wstring_view kEmptyTopologyScan =
    L"<?xml version='1.0'?>\t\t\t\t\t\t\t\t"
    L"<TopologyScan xmlns='x-schema:DTMTopologyScanSchema.xml' xmlns:dtmInfo='x-schema:DTMInformationSchema.xml' "
    L"xmlns:fdt='x-schema:FDTDataTypesSchema.xml' >\t\t\t\t\t\t\t\t"
    L"</TopologyScan>";

// Both count over all DTM objects of the process.
std::atomic<unsigned> g_initializeCount = 0;
// Signed, unlike the count above, so a release without a matching get takes it to -1 and the test
// against 0 in Terminate still notices.
std::atomic<int> g_outstandingDtmCount = 0;

// Takes one off the count and returns what it was; a count of 0 stays.
unsigned CountDown(std::atomic<unsigned>& count)
{
    unsigned before = count;
    // A failed exchange reloads before with the current count, so the loop retries with fresh data
    // and ends by itself once another thread has brought the count to 0. A plain decrement would
    // wrap 0 round to the largest unsigned value.
    while (before != 0 && !count.compare_exchange_weak(before, before - 1)) {
    }
    return before;
}

// Tries the system folder first and the folder of the given module second. Returns an empty handle
// when neither holds a loadable library; the caller has to test for that.
UniqueLibrary LoadSatellite(HINSTANCE module)
{
    UniqueLibrary library;
    wchar_t systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    // GetSystemDirectoryW returns 0 on failure and the needed size when the buffer is too small.
    // In both cases the buffer holds no usable path, so the first attempt is skipped.
    if (length != 0 && length < MAX_PATH)
        library.reset(LoadLibraryW(CombinePath(systemFolder, kSatelliteFile).c_str()));
    if (!library)
        library.reset(LoadLibraryW(CombinePath(GetModuleDirectory(module), kSatelliteFile).c_str()));
    return library;
}

HRESULT RegisterSatellite(HINSTANCE module)
{
    // Has to outlive the call below, because the exported function lives in this library and the
    // handle unloads it at the end of the scope.
    const UniqueLibrary library = LoadSatellite(module);
    auto* registerServer = library ? FindExport<HRESULT WINAPI()>(library.get(), "DllRegisterServer") : nullptr;
    return registerServer ? registerServer() : E_FAIL;
}

// What the frame says to a request that it can refuse.
struct Answer
{
    // Any other value than VARIANT_TRUE is a refusal, 1 included.
    bool Agreed() const { return SUCCEEDED(result) && flag == VARIANT_TRUE; }

    // Both defaults mean a refusal. A frame without the interface leaves E_FAIL in place, and a
    // frame that returns success without writing its flag has not agreed either. VARIANT_TRUE is
    // -1, which is why a flag of 1 does not count as a yes.
    HRESULT result = E_FAIL;
    VARIANT_BOOL flag = VARIANT_FALSE;
};

// Calls a frame method whose last argument is its answer. Without the interface, the answer is a refusal.
template <class Interface, class Method, class... Arguments>
Answer Ask(const com::Ptr<Interface>& frame, Method method, const Arguments&... arguments)
{
    Answer answer;
    // std::invoke takes member functions of an interface as well as the free functions of fdt,
    // which get the interface as their first argument. Arguments are passed on as they are,
    // without ToArgument, so callers of raw interface methods have to build their Bstr themselves.
    if (frame)
        answer.result = std::invoke(method, frame.Get(), arguments..., &answer.flag);
    return answer;
}

// For work whose caller reports the outcome by other means, such as a null pointer or a flag set
// outside the lambda. Nothing is logged here.
template <class Work>
void IgnoreFailures(Work&& work) noexcept
{
    try {
        work();
    } catch (...) {
    }
}

// The arguments of an event in the form in which the frame takes them.
com::Bstr ToArgument(std::wstring_view text)
{
    return com::Bstr(text);
}

// Restricted to exactly bool. With a plain bool parameter, a literal such as L"" would choose this
// overload, because pointer to bool is a built-in conversion and ranks above the conversion to
// wstring_view. The frame would then receive a flag in place of a text.
VARIANT_BOOL ToArgument(std::same_as<bool> auto flag)
{
    return com::ToVariantBool(flag);
}

short ToArgument(short number)
{
    return number;
}

std::wstring ResultText(HRESULT result)
{
    return CConversions::LongToString(result);
}

// CheckNamespace reports a mismatch by throwing, so reaching the next line is the yes. A response
// that cannot be parsed ends up as a no as well, and SignalScanResponse then treats it like a
// protocol-specific one.
bool IsTopologyScan(const std::wstring& response)
{
    try {
        GetXMLLoader().CheckNamespace(GetXMLLoader().LoadFromString(response, false), kTopologyScanNamespace);
        return true;
    } catch (...) {
        return false;
    }
}

// The message owns the copy; CDTMBaseImpl::TakePostedInvokeId takes it back.
bool PostInvokeId(const CMessageDecoupler& decoupler, const std::wstring& invokeId)
{
    auto copy = std::make_unique<std::wstring>(invokeId);
    // Ownership passes only when the post succeeds; otherwise the unique_ptr frees the copy on
    // return. The receiver may already have deleted the string before release runs, which does no
    // harm because release touches the pointer and not the string.
    const bool posted = decoupler.Post(CMessageDecoupler::kForwardMessage, reinterpret_cast<WPARAM>(copy.get()));
    if (posted)
        copy.release();
    return posted;
}

// A free function that gets everything it needs as arguments, so that the closure of
// PrepareCloseActiveXRequest can run it without a CDTMBaseImpl.
bool AskToCloseControl(const com::Ptr<IFdtContainer>& frame, const std::wstring& invokeId, const LogSource& tag)
{
    const Location here(L"CDTMBaseImpl::CloseActiveXRequest");
    return LogFailuresOr(false, here, tag, [&] {
        const auto activeX = frame.As<IFdtActiveX>();
        const Answer answer = Ask(activeX, fdt::CloseActiveXControlRequest, invokeId);
        // A frame without IFdtActiveX yields a quiet false. The warning is for a frame that has
        // the interface and failed or refused.
        if (activeX && !answer.Agreed())
            LogWarning(tag, here, L"IFdtActiveX::CloseActiveXControlRequest failed!", ResultText(answer.result));
        return answer.Agreed();
    });
}

// Appends and never clears, so entries that the caller already has in the vector stay.
void AppendChildSystemTags(const CXmlDocument& childList, std::vector<std::wstring>& systemTags)
{
    std::ranges::copy(childList.SelectValues(kChildSystemTags), std::back_inserter(systemTags));
}

} // namespace

// ---- Life cycle ----

CDTMBaseImpl::CDTMBaseImpl() = default;

// Does no teardown of its own beyond the members' destructors. Shutting down the user interfaces
// and counting down the process-wide counter happen in Terminate, which the owner has to call
// beforehand.
CDTMBaseImpl::~CDTMBaseImpl()
{
    LogLibraryTrace(Tag(), L"CDTMBaseImpl::~CDTMBaseImpl");
}

// The customization must not be null, as it is used right away to create the channel collection.
// The managers receive this object under several of its interfaces and keep working with it, so it
// has to outlive them.
void CDTMBaseImpl::Initialize(IDTMBaseCallback* callback, IDTMBaseCustomization* customization, HINSTANCE module,
                              CMessageDecoupler* decoupler)
{
    // Counted before anything that can throw, so a Terminate after a failed Initialize still finds
    // its counterpart.
    ++g_initializeCount;
    m_messageDecoupler = decoupler;
    m_customization = customization;
    m_callback = callback;
    m_linkedDTMList.SetTopology(this);

    // Has to precede the creation of the channel collection, which needs the satellite library to
    // be registered.
    SelfRegistration(module);
    m_channelCollection = m_customization->OnCreateChannelCollection();

    m_persistenceAdapter.Init(this, &m_deviceType);
    m_persistenceManager.Initialize(this, this, this, m_callback, &m_persistenceAdapter);
    m_parameterDocument.Init(this);
    m_functionManager.Initialize(this, this, &m_uiManager, m_callback);
    m_uiManager.Initialize(this, this);
    m_onlineStateObserver.Initialize(&m_stateMachine.GetStateTracker(), this, this, &m_uiManager);
    // FDT 1.2 is in force until SetFdtVersion says otherwise. The braces keep the second argument
    // out of template deduction, so Value comes from the member alone and the pointer to the
    // derived class converts to the base pointer.
    Store(m_fdtVersionExtender, {std::make_shared<CFdtVersionExtender_1_2>(this)});
}

// The satellite library serves the channel collection and declares the base library's own interfaces.
void CDTMBaseImpl::SelfRegistration(HINSTANCE module)
{
    // Without a module there is no folder to search beside, and registration is skipped without an
    // error.
    if (!module)
        return;
    // The probe is a registration test: if the class can be created, the satellite is already
    // registered and the registry stays untouched. The object itself is dropped on return.
    com::Ptr<IUnknown> probe;
    if (SUCCEEDED(
            CoCreateInstance(__uuidof(ChannelDictionary), nullptr, CLSCTX_ALL, __uuidof(IUnknown), probe.PutVoid()))) {
        return;
    }

    const Location here(L"CDTMBaseImpl::SelfRegistration");
    // An exception during registration is logged and turned into E_FAIL, so the caller of
    // Initialize sees the same CannotCreateComObject for a missing library, a missing export and a
    // failed registration.
    if (FAILED(LogFailuresOr(E_FAIL, here, Tag(), [&] { return RegisterSatellite(module); })))
        throw CBaseException(here, ErrorCode::CannotCreateComObject);
}

void CDTMBaseImpl::Terminate()
{
    const Location here(L"CDTMBaseImpl::Terminate");
    LogLibraryTrace(Tag(), here);
    // Normally done by now. If not, its threads must end while this object is still whole.
    m_uiManager.Shutdown();
    // Cleared after the user interfaces are down. From here on CloseActiveXRequest finds no
    // decoupler and calls the frame directly, even when a decoupled close is wanted.
    m_messageDecoupler = nullptr;
    m_onlineStateObserver.Uninitialize();
    SetContainer(nullptr);
    m_stateMachine.GetStateTracker().RemoveAllTriggers();

    // CountDown returns the count before the decrement, so 1 marks the last DTM of the process.
    // With two DTMs, the first Terminate gets 2 and leaves the shared caches alone; the second
    // gets 1 and clears them, since nobody is left to use them.
    const unsigned initialized = CountDown(g_initializeCount);
    if (initialized == 0) {
        LogWarning(Tag(), here, L"Imbalance between Initialize and Terminate detected!");
    } else if (initialized == 1) {
        GetXMLLoader().ClearSchemaCache();
        GetLanguageSupport()->Clear();
    }
    // The count spans the process, so children that another DTM still holds at this moment raise
    // the warning too.
    if (g_outstandingDtmCount != 0)
        LogWarning(Tag(), here, L"Imbalance between GetDTMForSystemTag and ReleaseDTMForSystemTag detected!");
    m_channelCollection.Reset();
}

// ---- What the frame and the facade hand over ----

template <class Value>
Value CDTMBaseImpl::Read(const Value& member) const
{
    // The value is copied while the lock is held, so the caller works on a snapshot that may be
    // out of date as soon as it returns.
    CAutoLock lock(m_lock);
    return member;
}

// True when the value changed.
template <class Value>
bool CDTMBaseImpl::Store(Value& member, const Value& value)
{
    CAutoLock lock(m_lock);
    // Exchange and comparison happen under one lock, so of two threads storing the same new value
    // only one sees a change. The lock is released on return; callers broadcast afterwards,
    // without holding it through this method. Shared pointers compare by address, not by content.
    return std::exchange(member, value) != value;
}

void CDTMBaseImpl::SetSystemTag(const std::wstring& systemTag)
{
    Store(m_systemTag, systemTag);
}

void CDTMBaseImpl::SetContainer(IFdtContainer* container)
{
    // The old frame is let go before the new one is taken. A null container stops here, which is
    // how Terminate detaches from the frame; the schema path of the last frame stays readable.
    m_container.Reset();
    if (container) {
        m_container = container;
        com::Bstr schemaPath;
        fdt::GetXMLSchemaPath(container, schemaPath.Put());
        Store(m_schemaPath, schemaPath.ToString());
    }
}

std::wstring CDTMBaseImpl::GetSchemaPath() const
{
    return Read(m_schemaPath);
}

void CDTMBaseImpl::SetCommunication(IFdtCommunication* communication)
{
    // Revoked first, so that the old interface is gone even when the new one cannot be registered.
    m_communication.Reset();
    m_communication = communication;
}

void CDTMBaseImpl::SetUserInfo(const std::wstring& userInformation)
{
    RethrowFailures(L"CDTMBaseImpl::SetUserInfo", [&] { m_userInfo.LoadFromXML(userInformation); });
}

void CDTMBaseImpl::SetDeviceType(const CDeviceType& accepted)
{
    LogLibraryTrace(Tag(), L"CDTMBaseImpl::SetDeviceType");
    accepted.CopyTo(m_deviceType);
}

void CDTMBaseImpl::SetLanguage(const std::wstring& language)
{
    Store(m_language, language);
}

std::shared_ptr<CFdtVersionExtenderBase> CDTMBaseImpl::GetFdtVersionExtender() const
{
    return Read(m_fdtVersionExtender);
}

// Swaps the extender that decides which outgoing calls are allowed. Other threads that fetched the
// old one through GetFdtVersionExtender keep it alive by their own shared pointer until they are
// done.
void CDTMBaseImpl::SetFdtVersion(FdtVersion version)
{
    const Location here(L"CDTMBaseImpl::SetFdtVersion");
    // Evaluated anew at each call, so the trace at the end names the version that really took
    // effect. An unknown version is therefore traced as 1.2.
    const auto versionInForce = [this] { return IsFdtVersion121() ? FdtVersion::Fdt121 : FdtVersion::Fdt12; };
    if (GetFdtVersionExtender() && version == versionInForce())
        return;

    if (version == FdtVersion::Fdt121) {
        Store(m_fdtVersionExtender, {std::make_shared<CFdtVersionExtender_1_2_1>(this)});
    } else {
        if (version != FdtVersion::Fdt12)
            LogWarning(Tag(), here, L"Unknown Fdt Version, fall back to 1.2");
        Store(m_fdtVersionExtender, {std::make_shared<CFdtVersionExtender_1_2>(this)});
    }
    LogLibraryTrace(Tag(), here, L"Running in " + CTranslator::FdtVersionToString(versionInForce()));
}

// ---- Library notifications ----

void CDTMBaseImpl::RegisterLibraryNotification(LibraryNotification kind, bool enable)
{
    const auto index = static_cast<std::size_t>(kind);
    // The enumerator doubles as an index. The cast turns a negative value into a huge one, so this
    // single comparison covers both ends of the range.
    if (index >= m_libraryNotificationFlags.size())
        throw CBaseException(L"CDTMBaseImpl::RegisterLibraryNotification", ErrorCode::InvalidIndex);
    m_libraryNotificationFlags[index] = enable;
}

bool CDTMBaseImpl::IsLibraryNotificationEnabled(LibraryNotification kind) const
{
    const auto index = static_cast<std::size_t>(kind);
    // Unlike registration, a query with an unknown kind is not an error and simply counts as
    // disabled.
    return index < m_libraryNotificationFlags.size() && m_libraryNotificationFlags[index];
}

bool CDTMBaseImpl::QueryLibraryNotification(LibraryNotification kind)
{
    const bool enabled = IsLibraryNotificationEnabled(kind);
    if (enabled && m_callback)
        m_callback->Callback_LibraryNotification(kind);
    // Tells whether the kind is enabled, not whether somebody was called: the result is true even
    // without a callback.
    return enabled;
}

// ---- Channels ----

com::Ptr<IFdtChannelCollection> CDTMBaseImpl::GetChannelCollection()
{
    return m_channelCollection;
}

void CDTMBaseImpl::AddChannel(const std::wstring& name, IFdtChannel* channel)
{
    // The collection is filled through a second interface. A collection from the customization
    // that does not offer IChannelDictionary is left as it is, and the channel is not added.
    const auto dictionary = m_channelCollection.As<IChannelDictionary>();
    if (!dictionary)
        return;
    // The channel learns its identifier before it becomes visible in the collection. Channels
    // without IChannelConfiguration are added all the same.
    if (const auto configuration = com::Query<IChannelConfiguration>(channel))
        configuration->SetChannelId(com::Bstr(name));
    com::Check(dictionary->Add(com::Bstr(name), channel));
}

void CDTMBaseImpl::ClearChannels()
{
    if (const auto dictionary = m_channelCollection.As<IChannelDictionary>())
        dictionary->Clear();
}

com::Ptr<IFdtChannel> CDTMBaseImpl::FindChannelByName(const std::wstring& name)
{
    com::Variant key(name);
    com::Ptr<IFdtChannel> channel;
    // A failed lookup and a successful one that yields no channel look the same to the caller, so
    // whoever gets a pointer back may use it without a null check. The collection itself must
    // exist, that is, Initialize must have run.
    if (FAILED(m_channelCollection->get_Item(&key, channel.Put())) || !channel)
        throw CBaseException(L"CDTMBaseImpl::FindChannelByName", ErrorCode::ChannelNotFound);
    return channel;
}

std::wstring CDTMBaseImpl::GetChannelPath(const std::wstring& channelName)
{
    com::Bstr path;
    com::Check(FindChannelByName(channelName)->GetChannelPath(path.Put()));
    return path.ToString();
}

// ---- IFdtInterfaceAccess ----

com::Ptr<IFdtContainer> CDTMBaseImpl::GetFrameInterface()
{
    return m_container.Get();
}

template <class Interface>
com::Ptr<Interface> CDTMBaseImpl::QueryFrame()
{
    // The container is fetched again for each query instead of being cached, because the pointer
    // has to fit the calling thread. The result is null when the frame does not offer the
    // interface, and callers have to expect that.
    return GetFrameInterface().As<Interface>();
}

com::Ptr<IFdtCommunication> CDTMBaseImpl::GetCommunication()
{
    return m_communication.Get();
}

com::Ptr<IDtmEvents> CDTMBaseImpl::GetDtmEvents()
{
    return QueryFrame<IDtmEvents>();
}

com::Ptr<IDtmEvents2> CDTMBaseImpl::GetFrameExtensionA()
{
    return QueryFrame<IDtmEvents2>();
}

com::Ptr<IScanResponseFrame> CDTMBaseImpl::GetFrameExtensionB()
{
    return QueryFrame<IScanResponseFrame>();
}

com::Ptr<IDtmAuditTrailEvents> CDTMBaseImpl::GetFdtFrameInterface()
{
    return QueryFrame<IDtmAuditTrailEvents>();
}

// ---- IDTMStatus ----

DtmState CDTMBaseImpl::GetState() const
{
    return m_stateMachine.GetState();
}

void CDTMBaseImpl::SetState(DtmState state, bool force, const std::wstring& context)
{
    RethrowFailures(L"CDTMBaseImpl::SetState", [&] {
        // The library is notified only when EnterState reports that the state was entered. An
        // exception is passed on to the caller and also skips the notification.
        if (m_stateMachine.EnterState(state, force, context))
            QueryLibraryNotification(LibraryNotification::StateChanged);
    });
}

// Guards calls coming in from the frame or the facade against the current state of the state
// machine. Throws when the call is not allowed and returns silently otherwise.
void CDTMBaseImpl::VerifyCondition(CallCondition condition) const
{
    if (!m_stateMachine.IsConditionAllowed(condition))
        throw Rejection(L"CDTMBaseImpl::VerifyCondition", CDTMStateMachine::GetConditionName(condition));
}

void CDTMBaseImpl::VerifyCondition(OutgoingCondition condition) const
{
    const auto extender = GetFdtVersionExtender();
    // Which outgoing calls are possible depends on the FDT version, so the extender decides and
    // not the state machine directly. Without an extender, nothing is rejected.
    if (extender && !extender->IsConditionSupported(condition))
        throw Rejection(L"CDTMBaseImpl::VerifyCondition (outgoing)", extender->GetConditionName(condition));
}

CBaseException CDTMBaseImpl::Rejection(const Location& location, const std::wstring& conditionName) const
{
    // Builds the exception and leaves throwing to the caller. The text has the form "condition
    // [State:name]", with the state read at this moment, which may already differ from the one
    // that caused the rejection.
    return CBaseException(location, ErrorCode::RejectedByStateMachine,
                          conditionName + L" [State:" + CDTMStateMachine::GetStateName(GetState()) + L"]");
}

DataSetState CDTMBaseImpl::GetDataSetState() const
{
    return Read(m_dataSetState);
}

void CDTMBaseImpl::SetDataSetState(DataSetState state)
{
    RethrowFailures(L"CDTMBaseImpl::SetDataSetState", [&] {
        // Only a real change marks the data as modified and reaches the user interfaces, so
        // repeated calls with the same state cost nothing. The same pattern serves the other
        // status setters below.
        if (Store(m_dataSetState, state)) {
            m_persistenceAdapter.SetModified();
            m_uiManager.BroadcastStatus(L"dataSetState", CTranslator::DataSetStateToString(GetDataSetState()));
        }
    });
}

bool CDTMBaseImpl::GetIsModifiedInDevice() const
{
    return Read(m_modifiedInDevice);
}

void CDTMBaseImpl::SetIsModifiedInDevice(bool modified)
{
    RethrowFailures(L"CDTMBaseImpl::SetIsModifiedInDevice", [&] {
        if (Store(m_modifiedInDevice, modified)) {
            m_persistenceAdapter.SetModified();
            m_uiManager.BroadcastStatus(L"modifiedInDevice", CConversions::BoolToString(modified));
        }
    });
}

bool CDTMBaseImpl::IsPrivateDialogEnabled() const
{
    return Read(m_privateDialogEnabled);
}

// A setter, in spite of its name; IsPrivateDialogEnabled is the query. Beyond the user interfaces
// it also informs the frame, through the function-changed event, and this again only on a change.
void CDTMBaseImpl::CanOpenPrivateDialog(bool enabled)
{
    RethrowFailures(L"CDTMBaseImpl::CanOpenPrivateDialog", [&] {
        if (Store(m_privateDialogEnabled, enabled)) {
            m_uiManager.BroadcastStatus(L"isPrivateDialogEnabled", CConversions::BoolToString(enabled));
            SignalFunctionChanged();
        }
    });
}

void CDTMBaseImpl::SetIsCommunicating(bool communicating)
{
    RethrowFailures(L"CDTMBaseImpl::SetIsCommunicating", [&] {
        if (Store(m_isCommunicating, communicating))
            m_uiManager.BroadcastStatus(L"isCommunicating", CConversions::BoolToString(communicating));
    });
}

void CDTMBaseImpl::SetIsCommunicating(CommunicationActivity activity)
{
    RethrowFailures(L"CDTMBaseImpl::SetIsCommunicating", [&] {
        // RecordActivity answers true only for Started, Ongoing and Ended, so comparing with Ended
        // is enough to tell the two texts apart. The broadcast runs after its lock has been
        // released.
        if (RecordActivity(activity)) {
            m_uiManager.BroadcastStatus(L"isCommunicating",
                                        CConversions::BoolToString(activity != CommunicationActivity::Ended));
        }
    });
}

// True when the user interfaces are due a broadcast.
bool CDTMBaseImpl::RecordActivity(CommunicationActivity activity)
{
    // Held over the whole decision so that flag and tick change together. Store takes the same
    // lock again below, so it has to be one that its owning thread can re-enter.
    CAutoLock lock(m_lock);
    switch (activity) {
    case CommunicationActivity::Started:
    case CommunicationActivity::Ended:
        // Forgets the last broadcast, so that the first Ongoing report after a start or an end is
        // normally due at once instead of falling into the old interval.
        m_lastCommunicatingTick = 0;
        return Store(m_isCommunicating, activity == CommunicationActivity::Started);
    case CommunicationActivity::Ongoing: {
        m_isCommunicating = true;
        const DWORD now = GetTickCount();
        // Unsigned subtraction stays right when GetTickCount wraps round: with a last tick of
        // 0xFFFFFFF0 and a current one of 0x20, the difference is 0x30, or 48 ms, and the report
        // is held back. The flag is set even then; only the broadcast is left out.
        if (now - m_lastCommunicatingTick < kOngoingBroadcastIntervalMs)
            return false;
        m_lastCommunicatingTick = now;
        // Due even though the flag may have been true before. Ongoing activity is repeated to the
        // user interfaces at intervals, not just on a change.
        return true;
    }
    default:
        // Any other value clears the flag without telling the user interfaces.
        m_isCommunicating = false;
        return false;
    }
}

bool CDTMBaseImpl::IsBusy() const
{
    return Read(m_busy);
}

void CDTMBaseImpl::SetBusy(bool busy)
{
    Store(m_busy, busy);
}

std::wstring CDTMBaseImpl::GetTag() const
{
    // Usable before Initialize, when it yields an empty tag. GetVersionInfo, in contrast, throws
    // without a callback.
    return m_callback ? m_callback->Callback_GetTag() : std::wstring();
}

std::wstring CDTMBaseImpl::GetSystemTag() const
{
    return Read(m_systemTag);
}

std::wstring CDTMBaseImpl::GetVersionInfo() const
{
    if (!m_callback)
        throw CBaseException(L"CDTMBaseImpl::GetVersionInfo", ErrorCode::NotInitialized);
    return m_callback->Callback_GetVersionInfo();
}

bool CDTMBaseImpl::IsFdtVersion121() const
{
    const auto extender = GetFdtVersionExtender();
    return extender && extender->IsFdt121();
}

std::wstring CDTMBaseImpl::GetSystemGuiLabel() const
{
    return Read(m_systemGuiLabel);
}

void CDTMBaseImpl::SetSystemGuiLabel(const std::wstring& label)
{
    Store(m_systemGuiLabel, label);
    // Sent on each call, including one that sets the label it already had.
    QueryLibraryNotification(LibraryNotification::SystemGuiLabelChanged);
}

std::wstring CDTMBaseImpl::GetLanguage() const
{
    return Read(m_language);
}

// ---- IDTMNotification ----

// The road of an event: fetch the frame's interface for this thread, call it, and log a failure under the
// given text.
template <class Interface, class... Parameters, class... Arguments>
CDTMBaseImpl::EventOutcome CDTMBaseImpl::RaiseEvent(const Location& event, std::wstring_view failure,
                                                    FrameMethod<Interface, Parameters...> method,
                                                    const Arguments&... arguments)
{
    // The outcome tells three cases apart: Unreachable when something threw on the way, NotOffered
    // when the frame lacks the interface, and Sent once the method was called. Sent says nothing
    // about success; a failed HRESULT is logged and still counts as Sent.
    return LogFailuresOr(EventOutcome::Unreachable, {}, Tag(), [&] {
        const auto frame = QueryFrame<Interface>();
        if (!frame)
            return EventOutcome::NotOffered;
        // The converted arguments are temporaries that live until the call has returned. The frame
        // has to copy a string that it wants to keep.
        const HRESULT result = std::invoke(method, frame.Get(), ToArgument(arguments)...);
        if (FAILED(result) && failure != kFailureIgnored)
            LogError(Tag(), event, failure, ResultText(result));
        return EventOutcome::Sent;
    });
}

void CDTMBaseImpl::SignalParameterChanged()
{
    RaiseEvent(L"CDTMBaseImpl::SignalParameterChanged", L"OnParameterChanged failed!", &IDtmEvents::OnParameterChanged,
               GetSystemTag(), L"");
}

bool CDTMBaseImpl::SignalSaveRequest()
{
    const Location here(L"CDTMBaseImpl::SignalSaveRequest");
    return LogFailuresOr(false, {}, Tag(), [&] {
        const auto container = GetFrameInterface();
        if (!container)
            return false;
        const Answer answer = Ask(container, &IFdtContainer::SaveRequest, com::Bstr(GetSystemTag()));
        // A call that failed and a call that worked but was declined are logged differently, the
        // first with its result code. The caller gets false for both.
        if (FAILED(answer.result)) {
            LogError(Tag(), here, L"SaveRequest failed!", ResultText(answer.result));
        } else if (!answer.Agreed()) {
            LogError(Tag(), here, L"SaveRequest was not accepted!");
        }
        return answer.Agreed();
    });
}

void CDTMBaseImpl::SignalFunctionChanged()
{
    RaiseEvent(L"CDTMBaseImpl::SignalFunctionChanged", L"OnFunctionChanged failed!", &IDtmEvents::OnFunctionChanged,
               GetSystemTag());
}

void CDTMBaseImpl::SignalFunctionFinished(const std::wstring& invokeId, bool success)
{
    RaiseEvent(L"CDTMBaseImpl::SignalFunctionFinished", L"OnInvokedFunctionFinished failed!",
               &IDtmEvents::OnInvokedFunctionFinished, invokeId, success);
}

void CDTMBaseImpl::SingalApplicationClosed(const std::wstring& invokeId)
{
    RaiseEvent(L"CDTMBaseImpl::SingalApplicationClosed", L"OnApplicationClosed failed!",
               &IDtmEvents::OnApplicationClosed, invokeId);
}

void CDTMBaseImpl::SignalPreparedToRelease()
{
    RaiseEvent(L"CDTMBaseImpl::SignalPreparedToRelease", L"OnPreparedToRelease failed!",
               &IDtmEvents::OnPreparedToRelease, GetSystemTag());
}

void CDTMBaseImpl::SignalScanResponse(const std::wstring& invokeId, const std::wstring& response)
{
    const Location here(L"CDTMBaseImpl::SignalScanResponse");
    constexpr std::wstring_view kFailure = L"OnScanResponse failed!";
    // A topology scan is something that IDtmEvents can carry, so it takes the ordinary event.
    // Anything else needs IScanResponseFrame, which not each frame offers.
    if (IsTopologyScan(response)) {
        RaiseEvent(here, kFailure, &IDtmEvents::OnScanResponse, invokeId, response);
        return;
    }

    const EventOutcome outcome =
        RaiseEvent(here, kFailure, &IScanResponseFrame::OnProtocolScanResponse, invokeId, response);
    // The substitute is sent only when the interface is missing under FDT 1.2. If
    // OnProtocolScanResponse was called and failed, the frame has had its response and no second
    // one follows.
    if (outcome == EventOutcome::NotOffered && !IsFdtVersion121()) {
        // An FDT 1.2 frame cannot read the response, but is still waiting for the end of its scan.
        RaiseEvent(here, kFailureIgnored, &IDtmEvents::OnScanResponse, invokeId, kEmptyTopologyScan);
    }
}

void CDTMBaseImpl::SignalError(const std::wstring& message)
{
    RaiseEvent(L"CDTMBaseImpl::SignalError", L"OnErrorMessage failed!", &IDtmEvents::OnErrorMessage, GetSystemTag(),
               message);
}

void CDTMBaseImpl::SignalOnlineStateChanged(bool online)
{
    RaiseEvent(L"CDTMBaseImpl::SignalOnlineStateChanged", L"OnOnlineStateChanged failed!",
               &IDtmEvents::OnOnlineStateChanged, GetSystemTag(), online);
}

void CDTMBaseImpl::SignalPreparedToReleaseCommunication()
{
    RaiseEvent(L"CDTMBaseImpl::SignalPreparedToReleaseCommunication", L"OnPreparedToReleaseCommunication failed!",
               &IDtmEvents::OnPreparedToReleaseCommunication, GetSystemTag());
}

void CDTMBaseImpl::SignalProgress(const std::wstring& title, short percentage, bool show)
{
    RaiseEvent(L"CDTMBaseImpl::SignalProgress", L"OnProgress failed!", &IDtmEvents::OnProgress, GetSystemTag(), title,
               percentage, show);
}

void CDTMBaseImpl::SignalUploadFinished(const std::wstring& invokeId, bool success)
{
    // Published before the event, so that a frame that reads the data set in reaction to it finds
    // the new values. A failed transfer leaves the status and the published data untouched.
    if (success)
        PublishTransferredData();
    RaiseEvent(L"CDTMBaseImpl::SignalUploadFinished", L"OnUploadFinished failed!", &IDtmEvents::OnUploadFinished,
               invokeId, success);
}

void CDTMBaseImpl::SignalDownloadFinished(const std::wstring& invokeId, bool success)
{
    if (success)
        PublishTransferredData();
    RaiseEvent(L"CDTMBaseImpl::SignalDownloadFinished", L"OnDownloadFinished failed!", &IDtmEvents::OnDownloadFinished,
               invokeId, success);
}

// After a transfer in either direction, the data set and the device hold the same values.
void CDTMBaseImpl::PublishTransferredData()
{
    SetIsModifiedInDevice(false);
    SetDataSetState(DataSetState::AllDataLoaded);
    m_persistenceManager.Publish(true, false);
}

void CDTMBaseImpl::SignalPrint(int functionId, bool check)
{
    LogFailures({}, Tag(), [&] {
        // The function call document is built first. If that throws, the failure is logged and the
        // frame gets no print event.
        const std::wstring functionCall =
            m_functionManager.CallPrintFunction(functionId, check, OperationPhase::NotSupported, FunctionGroup::None);
        RaiseEvent(L"CDTMBaseImpl::SignalPrint", L"OnPrint failed!", &IDtmEvents::OnPrint, GetSystemTag(),
                   functionCall);
    });
}

bool CDTMBaseImpl::SignalAuditTrailTransaction(bool start)
{
    return LogFailuresOr(false, {}, Tag(), [&] {
        const auto auditTrail = GetFdtFrameInterface();
        // The audit trail is optional: a frame without it gives false and no log entry, whereas a
        // refusal by a frame that has it is logged as an error.
        if (!auditTrail)
            return false;
        const auto method = start ? &IDtmAuditTrailEvents::OnStartTransaction : &IDtmAuditTrailEvents::OnEndTransaction;
        const Answer answer = Ask(auditTrail, method, com::Bstr(GetSystemTag()));
        if (!answer.Agreed()) {
            LogError(Tag(), L"CDTMBaseImpl::SignalAuditTrailTransaction",
                     start ? L"OnStartTransaction failed!" : L"OnEndTransaction failed!", ResultText(answer.result));
        }
        return answer.Agreed();
    });
}

void CDTMBaseImpl::SignalAuditTrailEvent(const std::wstring& document)
{
    const Location here(L"CDTMBaseImpl::SignalAuditTrailEvent");
    LogFailures({}, Tag(), [&] {
        // Comes before the event, so a document whose validation throws is logged here and does
        // not reach the frame.
        GetXMLLoader().Validate(here.Name(), document, true);
        RaiseEvent(here, kFailureIgnored, &IDtmAuditTrailEvents::OnAuditTrailEvent, GetSystemTag(), document);
    });
}

void CDTMBaseImpl::SignalExplorerViewEventA(const std::wstring& first, const std::wstring& second)
{
    RaiseExplorerViewEvent(&IExplorerViewFrame::OnExplorerViewEventA, first, second);
}

void CDTMBaseImpl::SignalExplorerViewEventB(const std::wstring& first, const std::wstring& second)
{
    RaiseExplorerViewEvent(&IExplorerViewFrame::OnExplorerViewEventB, first, second);
}

void CDTMBaseImpl::SignalExplorerViewEventC(const std::wstring& first, const std::wstring& second)
{
    RaiseExplorerViewEvent(&IExplorerViewFrame::OnExplorerViewEventC, first, second);
}

void CDTMBaseImpl::RaiseExplorerViewEvent(FrameMethod<IExplorerViewFrame, BSTR, BSTR> method, const std::wstring& first,
                                          const std::wstring& second)
{
    LogFailures({}, Tag(), [&] {
        // The user interface hears of the event only when the frame offered the interface and was
        // called. The frame's result code plays no part, and only the second text is handed on.
        if (RaiseEvent({}, kFailureIgnored, method, first, second) == EventOutcome::Sent)
            m_uiManager.NotifyUserInterface(kExplorerViewProgId, UINotification::ExplorerEvent, second);
    });
}

// ---- IContainerServices ----

// Unlike an event, a request goes to the frame only in the states that its FDT version allows.
template <class Interface>
com::Ptr<Interface> CDTMBaseImpl::AdmitAndQueryFrame(OutgoingCondition condition)
{
    // Has to come first: a rejected condition throws before the frame is touched. Callers
    // therefore meet two kinds of no, an exception for a call that is not allowed now and a null
    // pointer for an interface that the frame lacks.
    VerifyCondition(condition);
    return QueryFrame<Interface>();
}

bool CDTMBaseImpl::OpenActiveXRequest(const std::wstring& functionCall)
{
    return LogFailuresOr(false, L"CDTMBaseImpl::OpenActiveXRequest", Tag(), [&] {
        const auto activeX = AdmitAndQueryFrame<IFdtActiveX>(OutgoingCondition::FdtActiveX);
        // No null check is needed, because Ask treats a missing interface as a refusal.
        return Ask(activeX, fdt::OpenActiveXControlRequest, GetSystemTag(), functionCall).Agreed();
    });
}

bool CDTMBaseImpl::CloseActiveXRequest(const std::wstring& invokeId, bool decoupled)
{
    return LogFailuresOr(false, L"CDTMBaseImpl::CloseActiveXRequest", Tag(), [&] {
        VerifyCondition(OutgoingCondition::FdtActiveX);
        // Read once into a local, so that the null check and the use see the same pointer. In the
        // decoupled case true means that the message was posted, not that the control was closed;
        // the frame's answer comes later and does not reach this caller.
        if (const CMessageDecoupler* decoupler = m_messageDecoupler; decoupler && decoupled)
            return PostInvokeId(*decoupler, invokeId);
        return AskToCloseControl(GetFrameInterface(), invokeId, Tag());
    });
}

// Checks the condition now and leaves the frame call for later. When the check fails the result is
// an empty function, so the caller has to test it before calling it.
std::function<void()> CDTMBaseImpl::PrepareCloseActiveXRequest(const std::wstring& invokeId)
{
    return LogFailuresOr({}, L"CDTMBaseImpl::CloseActiveXRequest", Tag(), [&]() -> std::function<void()> {
        VerifyCondition(OutgoingCondition::FdtActiveX);
        // Captures the cookie and not an interface pointer or this. The thread that runs the
        // closure then gets an interface of its own from the global interface table, provided that
        // the container is still registered there.
        return [frame = m_container.Cookie(), invokeId, tag = GetTag()] {
            AskToCloseControl(GetGIT()->GetInterface<IFdtContainer>(frame), invokeId, tag);
        };
    });
}

std::wstring CDTMBaseImpl::TakePostedInvokeId(WPARAM wParam)
{
    // Takes ownership back, so the string is freed even if the caller ignores the result. Call it
    // exactly once for each posted message; a second call with the same value would free the
    // string twice. A value of 0 gives an empty identifier.
    const std::unique_ptr<std::wstring> invokeId(reinterpret_cast<std::wstring*>(wParam));
    return invokeId ? std::move(*invokeId) : std::wstring();
}

bool CDTMBaseImpl::LockDataSet()
{
    const Location here(L"CDTMBaseImpl::LockDataSet");
    // A rejected condition, an exception and a refusal by the frame all come out as false. A true
    // obliges the caller to call UnlockDataSet later.
    const bool locked = LogFailuresOr(false, here, Tag(), [&] {
        VerifyCondition(OutgoingCondition::LockDataSet);
        return Ask(GetFrameInterface(), fdt::LockDataSet, GetSystemTag()).Agreed();
    });
    if (locked) {
        LogLibraryTrace(Tag(), here, L"DataSet was successfully locked", GetSystemTag());
    } else {
        LogWarning(Tag(), here, L"Cannot lock DTM dataset");
    }
    return locked;
}

bool CDTMBaseImpl::UnlockDataSet()
{
    const Location here(L"CDTMBaseImpl::UnlockDataSet");
    const bool unlocked = LogFailuresOr(false, here, Tag(), [&] {
        VerifyCondition(OutgoingCondition::UnlockDataSet);
        return Ask(GetFrameInterface(), fdt::UnlockDataSet, GetSystemTag()).Agreed();
    });
    if (unlocked) {
        LogLibraryTrace(Tag(), here, L"DataSet was successfully unlocked", GetSystemTag());
    } else {
        LogWarning(Tag(), here, L"UnlockDataSet failed!");
    }
    return unlocked;
}

std::wstring CDTMBaseImpl::UserDialog(const std::wstring& userDialog)
{
    const Location here(L"CDTMBaseImpl::UserDialog");
    // An exception, including a rejected condition, gives an empty string. The answer otherwise
    // returned is the frame's own document, passed on unread.
    return LogFailuresOr({}, here, Tag(), [&] {
        const auto dialog = AdmitAndQueryFrame<IFdtDialog>(OutgoingCondition::FdtDialog);
        com::Bstr answer;
        if (!dialog || FAILED(fdt::UserDialog(dialog.Get(), GetSystemTag(), userDialog, answer.Put())))
            LogWarning(Tag(), here, L"UserDialog failed!");
        return answer.ToString();
    });
}

// ---- IContainerServices: the frame's topology ----

com::Ptr<IUnknown> CDTMBaseImpl::GetDTMForSystemTag(const std::wstring& systemTag)
{
    const Location here(L"CDTMBaseImpl::GetDTMForSystemTag");
    LogLibraryTrace(Tag(), here);
    com::Ptr<IDtm> child;
    // Problems end in a null pointer rather than in an exception. The child is declared outside
    // the lambda so that the result survives it.
    IgnoreFailures([&] {
        const auto topology = AdmitAndQueryFrame<IFdtTopology>(OutgoingCondition::FdtTopology);
        if (!topology)
            return;
        if (SUCCEEDED(fdt::GetDtmForSystemTag(topology.Get(), systemTag, child.Put()))) {
            // Counts just the children that the frame really handed over. Each of them has to go
            // back through ReleaseDTMForSystemTag, or Terminate reports the imbalance.
            ++g_outstandingDtmCount;
        } else {
            LogWarning(Tag(), here, L"SystemTag not found!");
        }
    });
    return child;
}

bool CDTMBaseImpl::ReleaseDTMForSystemTag(const std::wstring& systemTag)
{
    const Location here(L"CDTMBaseImpl::ReleaseDTMForSystemTag");
    LogLibraryTrace(Tag(), here);
    bool released = false;
    IgnoreFailures([&] {
        const auto topology = AdmitAndQueryFrame<IFdtTopology>(OutgoingCondition::FdtTopology);
        released = Ask(topology, fdt::ReleaseDtmForSystemTag, systemTag).Agreed();
    });
    // The count goes down only when the frame confirms the release. A missing interface, a
    // rejected condition and a refusal leave it as it was.
    if (released) {
        --g_outstandingDtmCount;
    } else {
        LogWarning(Tag(), here, L"ReleaseDTMForSystemTag failed!");
    }
    return released;
}

bool CDTMBaseImpl::IsProtocolRequired(const std::wstring& childSystemTag, const std::wstring& protocolId)
{
    com::Ptr<IUnknown> child = GetDTMForSystemTag(childSystemTag);
    if (!child)
        return false;
    // Exceptions are caught here so that control reaches the release below on each path. Once a
    // child has been obtained, it has to be handed back whatever the examination brought.
    const bool required = LogFailuresOr(false, L"CDTMBaseImpl::IsProtocolRequired", Tag(),
                                        [&] { return ChildRequiresProtocol(child.Get(), protocolId); });
    // The frame may unload the child as soon as it has it back.
    child.Reset();
    ReleaseDTMForSystemTag(childSystemTag);
    return required;
}

// Asks the child for its FDT parameter document, reads the device type out of it, extracts the
// required protocols from that and looks for the wanted identifier among the bus categories. A
// child that cannot deliver the document counts as not requiring the protocol. Its own interface
// pointer ends with this method, before the caller releases the child.
bool CDTMBaseImpl::ChildRequiresProtocol(IUnknown* child, const std::wstring& protocolId)
{
    const auto parameters = com::Query<IDtmParameter>(child);
    com::Bstr parameterDocument;
    if (!parameters || FAILED(parameters->GetParameters(com::Bstr(L"FDT"), parameterDocument.Put())))
        return false;

    const CDeviceType deviceType(parameterDocument.ToString(), this);
    const CXmlDocument protocols = GetXMLLoader().LoadFromString(deviceType.ExtractRequiredProtocols(), true);
    LogLibraryTrace(Tag(), L"CDTMBaseImpl::IsProtocolRequired", L"Required protocols of the child DTM",
                    protocols.Xml());
    return std::ranges::any_of(protocols.SelectValues(L"//fdt:BusCategory/@busCategory"),
                               [&](const std::wstring& id) { return CStringUtilities::Compare(id, protocolId, true); });
}

void CDTMBaseImpl::GetLinkedDTMs(const std::wstring& parentSystemTag, const std::wstring& channelPath,
                                 std::vector<std::wstring>& systemTags)
{
    const Location here(L"CDTMBaseImpl::GetLinkedDTMs");
    // Made for callers that can live without a result: each failure is logged and leaves the
    // vector as it was. GetChildren asks the frame the same question for this DTM's own channel
    // but throws instead.
    LogFailures(here, Tag(), [&] {
        const auto topology = AdmitAndQueryFrame<IFdtTopology>(OutgoingCondition::FdtTopology);
        if (!topology) {
            LogWarning(Tag(), here, L"Container application does not suppoert IFdtTopology");
            return;
        }
        com::Bstr childList;
        const HRESULT result = fdt::GetChildNodes(topology.Get(), parentSystemTag, channelPath, childList.Put());
        if (FAILED(result)) {
            LogWarning(Tag(), here, L"IFdtContainer::GetChildNodes failed!", ResultText(result));
            return;
        }
        AppendChildSystemTags(GetXMLLoader().LoadFromString(childList.View(), true, FdtNamespaces()), systemTags);
    });
}

// For operations that cannot go on without the topology. The returned pointer is never null; a
// missing interface becomes InterfaceNotSupported, and a rejected condition passes through as
// thrown by VerifyCondition.
com::Ptr<IFdtTopology> CDTMBaseImpl::RequireTopology(const Location& location)
{
    auto topology = AdmitAndQueryFrame<IFdtTopology>(OutgoingCondition::FdtTopology);
    if (!topology)
        throw CBaseException(location, ErrorCode::InterfaceNotSupported, L"IFdtTopology");
    return topology;
}

void CDTMBaseImpl::GetChildren(const std::wstring& channelName, std::vector<std::wstring>& systemTags)
{
    const Location here(L"CDTMBaseImpl::GetChildren");
    RethrowFailures(here, [&] {
        const auto topology = RequireTopology(here);
        com::Bstr childList;
        const HRESULT result =
            fdt::GetChildNodes(topology.Get(), GetSystemTag(), GetChannelPath(channelName), childList.Put());
        if (FAILED(result)) {
            throw CBaseException(here, ErrorCode::FrameCallFailed,
                                 L"IFdtTopology::GetChildren hr=" + ResultText(result));
        }
        AppendChildSystemTags(GetXMLLoader().LoadFromString(childList.View(), false), systemTags);
    });
}

std::wstring CDTMBaseImpl::CreateChild(const std::wstring& channelName, const std::wstring& childDescription)
{
    const Location here(L"CDTMBaseImpl::CreateChild");
    return RethrowFailures(here, [&] {
        const auto topology = RequireTopology(here);
        com::Bstr answer;
        const HRESULT result =
            fdt::CreateChild(topology.Get(), childDescription, GetChannelPath(channelName), answer.Put());
        // A success code without a system tag is a failure too, because the caller could not
        // address the new child. The result code in the message may then be that of a success.
        if (FAILED(result) || answer.View().empty()) {
            throw CBaseException(here, ErrorCode::FrameCallFailed,
                                 L"IFdtTopology::CreateChild hr=" + ResultText(result));
        }
        return answer.ToString();
    });
}

void CDTMBaseImpl::DeleteChild(const std::wstring& channelName, const std::wstring& childSystemTag)
{
    const Location here(L"CDTMBaseImpl::DeleteChild");
    RethrowFailures(here, [&] {
        const auto topology = RequireTopology(here);
        // The answer is judged by hand instead of through Agreed: a flag of 1 would be a refusal
        // there but passes as a yes here.
        const Answer answer = Ask(topology, fdt::DeleteChild, childSystemTag, GetChannelPath(channelName));
        // Here alone, any flag but VARIANT_FALSE is a yes.
        if (FAILED(answer.result) || answer.flag == VARIANT_FALSE) {
            throw CBaseException(here, ErrorCode::FrameCallFailed,
                                 L"IFdtTopology::DeleteChild hr=" + ResultText(answer.result));
        }
    });
}
