#include "dtmbaselibrary/frame/DTMStateMachine.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using enum CallCondition;
using enum DtmState;

template <class Key>
struct Rule
{
    Key key;
    const wchar_t* name;
    StateSet states;
};

// clang-format off

// Each state, with the states that it may change to.
constexpr Rule<DtmState> kTransitions[] = {
    {Up,               L"Up",               {NewCreated, ExistingCreated}},
    {NewCreated,       L"NewCreated",       {NewEnabled}},
    {NewEnabled,       L"NewEnabled",       {Running, Zombie}},
    {ExistingCreated,  L"ExistingCreated",  {Running}},
    {Running,          L"Running",          {Configured}},
    {Configured,       L"Configured",       {Destroyed, CommunicationSet, Zombie}},
    {GoingOffline,     L"GoingOffline",     {Online, CommunicationSet}},
    {Online,           L"Online",           {GoingOffline, CommunicationSet}},
    {GoingOnline,      L"GoingOnline",      {Online, CommunicationSet}},
    {Destroyed,        L"Destroyed",        {Zombie}},
    {CommunicationSet, L"CommunicationSet", {Configured, GoingOnline}},
    {Zombie,           L"Zombie",           {NewCreated, ExistingCreated}},
};

// Each call, with the states that admit it.
constexpr Rule<CallCondition> kAdmissions[] = {
    {PersistInitNew,                 L"IPersistXXX::InitNew",                           {Up, Zombie}},
    {PersistLoad,                    L"IPersistXXX::Load",                              {Up, Zombie}},
    {PersistSave,                    L"IPersistXXX::Save",                              kFromConfigured},
    {Environment,                    L"IDtm::Environment",                              {NewCreated, ExistingCreated}},
    {InitNew,                        L"IDtm::InitNew",                                  {NewEnabled}},
    {Config,                         L"IDtm::Config",                                   {Running}},
    {SetCommunication,               L"IDtm::SetCommunication",                         {Configured}},
    {ReleaseCommunication,           L"IDtm::ReleaseCommunication",                     {CommunicationSet}},
    {PrepareToDelete,                L"IDtm::PreparedToDelete",                         {Configured}},
    {PrepareToRelease,               L"IDtm::PrepareToRelease",                         {NewEnabled, Configured, Destroyed}},
    {SetLanguage,                    L"IDtm::SetLanguage",                              {NewEnabled, Running, Configured, CommunicationSet}},
    {InvokeFunctionRequest,          L"IDtm::InvokeFunctionRequest",                    kFromConfigured},
    {PrepareToReleaseCommunication,  L"IDtm::PrepareToReleaseCommunication",            kCommunicationStates},
    {PrivateDialogEnabled,           L"IDtm::PrivateDialogEnabled",                     kFromConfigured},
    {GetFunctions,                   L"IDtm::GetFunctions",                             kFromRunning},
    {DtmActiveXInformation,          L"IDtmActiveXInformation",                         kFromRunning},
    {DtmApplication,                 L"IDtmApplication",                                kFromConfigured},
    {DtmChannel,                     L"IDtmChannel",                                    kFromRunning},
    {DtmDocumentation,               L"IDtmDocumentation",                              kFromConfigured},
    {DtmDiagnosis,                   L"IDtmDiagnosis",                                  kFromConfigured},
    {DtmInformation,                 L"IDtmInformation",                                kFromNewEnabled},
    {DtmImportExport,                L"IDtmImportExport",                               {Configured}},
    {DtmOnlineDiagnosis,             L"IDtmOnlineDiagnosis",                            kDeviceAccessStates},
    {DtmOnlineParameter,             L"IDtmOnlineParameter",                            kDeviceAccessStates},
    {DtmParameter,                   L"IDtmParameter",                                  kFromConfigured},
    {FdtCommunicationEvents,         L"IFdtCommunicationEvents",                        kCommunicationStates},
    {FdtEvents,                      L"IFdtEvents",                                     kFromRunning},
    {FdtChannel,                     L"IFdtChannel",                                    kFromRunning},
    {FdtChannelActiveXInformation,   L"IFdtChannelActiveXInformation",                  kFromRunning},
    {OnAddChild,                     L"IFdtChannelSubTopology::OnAddChild",             kFromRunning},
    {OnRemoveChild,                  L"IFdtChannelSubTopology::OnRemoveChild",          kFromRunning},
    {SubTopologyScanRequest,         L"IFdtChannelSubTopology::ScanRequest",            kDeviceAccessStates},
    {ValidateAddChild,               L"IFdtChannelSubTopology::ValidateAddChild",       kFromRunning},
    {ValidateRemoveChild,            L"IFdtChannelSubTopology::ValidateRemoveChild",    kFromRunning},
    {Abort,                          L"IFdtCommunication::Abort",                       kCommunicationStates},
    {ConnectRequest,                 L"IFdtCommunication::ConnectRequest",              kCommunicationStates},
    {DisconnectRequest,              L"IFdtCommunication::DisconnectRequest",           kCommunicationStates},
    {TransactionRequest,             L"IFdtCommunication::TransactionRequest",          kCommunicationStates},
    {GetSupportedProtocols,          L"IFdtCommunication::GetSupportedProtocols",       kFromConfigured},
    {SequenceBegin,                  L"IFdtCommunication::SequenceBegin",               kCommunicationStates},
    {SequenceStart,                  L"IFdtCommunication::SequenceStart",               kCommunicationStates},
    {SequenceEnd,                    L"IFdtCommunication::SequenceEnd",                 kCommunicationStates},
    {FdtFunctionBlockData,           L"IFdtFunctionBlockData",                          kFromConfigured},
    {Environment2,                   L"IDtm2::Environment2",                            {NewCreated, ExistingCreated}},
    {SetSystemGuiLabel,              L"IDtm2::SetSystemGuiLabel",                       kFromNewEnabled},
    {DtmInformation2,                L"IDtmInformation2",                               kFromNewEnabled},
    {DtmHardwareIdentification,      L"IDtmHardwareIdentification",                     kCommunicationStates},
    {FdtCommunicationEvents2,        L"IFdtCommunicationEvents2",                       kCommunicationStates},
    {SetChildrenAddresses,           L"IFdtChannelSubTopology2::SetChildrenAddresses",  kFromRunning},
    {ChannelScanRequest,             L"IFdtChannelScan::ScanRequest",                   kDeviceAccessStates},
    {ChannelScanCancelAction,        L"IFdtChannelScan::CancelAction",                  kDeviceAccessStates},
    {InstanceGetItemList,            L"IDtmSingleInstanceDataAccess::GetItemList",      kFromConfigured},
    {InstanceRead,                   L"IDtmSingleInstanceDataAccess::Read",             kFromConfigured},
    {InstanceWrite,                  L"IDtmSingleInstanceDataAccess::Write",            kFromConfigured},
    {DeviceCancelRequest,            L"IDtmSingleDeviceDataAccess::CancelRequest",      kCommunicationStates},
    {DeviceItemListRequest,          L"IDtmSingleDeviceDataAccess::ItemListRequest",    kFromConfigured},
    {DeviceReadRequest,              L"IDtmSingleDeviceDataAccess::ReadRequest",        kDeviceAccessStates},
    {DeviceWriteRequest,             L"IDtmSingleDeviceDataAccess::WriteRequest",       kDeviceAccessStates},
};

// clang-format on

template <class Key, std::size_t Count>
const Rule<Key>* Find(const Rule<Key> (&rules)[Count], Key key)
{
    const auto rule = std::ranges::find(rules, key, &Rule<Key>::key);
    return rule != std::end(rules) ? rule : nullptr;
}

} // namespace

DtmState CDTMStateMachine::GetState() const
{
    CAutoLock lock(m_lock);
    return m_state;
}

bool CDTMStateMachine::IsConditionAllowed(CallCondition condition) const
{
    const auto* rule = Find(kAdmissions, condition);
    return rule && rule->states.Contains(GetState());
}

bool CDTMStateMachine::IsTransitionAllowed(DtmState newState) const
{
    const auto* rule = Find(kTransitions, GetState());
    return rule && rule->states.Contains(newState);
}

bool CDTMStateMachine::IsCommunicationSet() const
{
    return IsCommunicationState(GetState());
}

void CDTMStateMachine::SetState(DtmState newState, bool force, const std::wstring& context)
{
    Change(newState, force, false, context);
}

bool CDTMStateMachine::EnterState(DtmState newState, bool force, const std::wstring& context)
{
    return Change(newState, force, true, context);
}

bool CDTMStateMachine::IsCommunicationState(DtmState state)
{
    return kCommunicationStates.Contains(state);
}

std::wstring CDTMStateMachine::GetStateName(DtmState state)
{
    const auto* rule = Find(kTransitions, state);
    return rule ? rule->name : L"?Unknown State?";
}

std::wstring CDTMStateMachine::GetConditionName(CallCondition condition)
{
    const auto* rule = Find(kAdmissions, condition);
    return rule ? rule->name : L"? Unknown Condition ?";
}

bool CDTMStateMachine::Change(DtmState newState, bool force, bool mayStay, const std::wstring& context)
{
    // The old state is taken together with the change: read later, it could already be another thread's.
    CAutoLock lock(m_lock);
    const DtmState oldState = m_state;
    if (newState == oldState && (force || mayStay))
        return false;
    if (!force && !IsTransitionAllowed(newState)) {
        throw CBaseException(L"CDTMBase::SetState", ErrorCode::InvalidStateTransition,
                             GetStateName(oldState) + L" -> " + GetStateName(newState));
    }
    m_unreported.push_back({oldState, newState, context});
    m_state = newState;

    // A report must not overtake an earlier one. Nor can it wait for it, which may be waiting for this thread.
    if (std::exchange(m_reporting, true))
        return true;
    lock.Unlock();
    while (const auto transition = TakeUnreported())
        LogFailures({}, [&] { m_tracker.OnStateChanged(transition->from, transition->to, transition->context); });
    return true;
}

// When nothing is left, the caller's turn to report is over.
std::optional<CDTMStateMachine::Transition> CDTMStateMachine::TakeUnreported()
{
    CAutoLock lock(m_lock);
    m_reporting = !m_unreported.empty();
    if (!m_reporting)
        return std::nullopt;
    Transition oldest = std::move(m_unreported.front());
    m_unreported.pop_front();
    return oldest;
}
