#include "dtmbaselibrary/frame/UIManager.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/GitCookie.h"
#include "dtmbaselibrary/foundation/InvokeDecoupler.h"
#include "dtmbaselibrary/foundation/PumpingWait.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/WorkerQueue.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "dtmbaselibrary/model/IFunction.h"
#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"
#include "platform/com/Variant.h"

#include <algorithm>

namespace {

constexpr DWORD kEveryControl = 0;
constexpr DWORD kGracePeriodMs = 100;
constexpr DWORD kPollIntervalMs = 10;
constexpr DWORD kLastDeliveryMs = 3000;
constexpr wchar_t kFunctionIdSuffix[] = L"=FunctionId";

constexpr wchar_t kFunctionCallTemplate[] =
    L"<?xml version='1.0'?>"
    L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml' xmlns:func='x-schema:DTMFunctionsSchema.xml' "
    L"xmlns:appId='x-schema:FDTApplicationIdSchema.xml' xmlns:ops='x-schema:FDTOperationPhaseSchema.xml'>"
    L"<FDTFunctionCall func:functionId='0'/>"
    L"</FDT>";

// Idles until the condition holds, but no longer than the grace period.
template <class Condition>
void WaitBriefly(Condition isDone, void (*idle)())
{
    const DWORD start = GetTickCount();
    while (!isDone() && GetTickCount() - start <= kGracePeriodMs)
        idle();
}

void ServeMessages()
{
    PumpMessages();
    Sleep(kPollIntervalMs);
}

// Lets calls from other apartments in, but leaves posted messages queued: one of those releases the DTM.
void ServeComCalls()
{
    const Threading::CEvent never(Threading::CEvent::kManualReset);
    HANDLE handle = never.GetHandle();
    DWORD index = 0;
    CoWaitForMultipleHandles(0, kPollIntervalMs, 1, &handle, &index);
}

} // namespace

struct CUIManager::_RegisteredUserControl
{
    void Initialize(const std::wstring& controlName, const std::wstring& controlInvokeId, IUnknown* object)
    {
        const Location location(L"_RegisteredUserControl::Initialize");
        RethrowFailures(location, [&] {
            name = controlName;
            invokeId = controlInvokeId;
            const auto activeX = com::Query<IDtmActiveXControl>(object);
            if (object && !activeX)
                throw CBaseException(location, ErrorCode::CannotRegisterInterface);
            control = activeX.Get();
        });
    }

    void RevokeControl() { control.Reset(); }

    // A control that serves several functions registers as "<ProgID>.<function number>=FunctionId".
    bool Matches(const std::wstring& wanted, int functionNumber) const
    {
        if (name.ends_with(kFunctionIdSuffix))
            return name == wanted + L"." + std::to_wstring(functionNumber) + kFunctionIdSuffix;
        return name == wanted;
    }

    GitCookie<IDtmActiveXControl> control;
    std::wstring invokeId;
    std::wstring name;
};

// Knows its control by the cookie alone, so a control that has gone meanwhile is simply not found.
class CUIManager::_Notification final : public IDecoupledFunctionObject
{
public:
    _Notification(DWORD cookie, UINotification kind, std::wstring data)
        : m_cookie(cookie), m_data(std::move(data)), m_kind(kind)
    {}

    DWORD GetCookie() const { return m_cookie; }

    void Execute() override
    {
        if (const auto control = GetGIT()->GetInterface<IDtmActiveXControl>(m_cookie).As<IUpdateUI>())
            control->UpdateUI(static_cast<long>(m_kind), com::Variant(m_data));
    }

private:
    DWORD m_cookie;
    std::wstring m_data;
    UINotification m_kind;
};

class CUIManager::PredicateRemoveNotification final : public Threading::CPredicateBase<_Notification>
{
public:
    explicit PredicateRemoveNotification(DWORD cookie) : m_cookie(cookie) {}

    bool operator()(_Notification* notification) override
    {
        return m_cookie == kEveryControl || m_cookie == notification->GetCookie();
    }

private:
    DWORD m_cookie;
};

// All that the notification thread uses, since a last delivery may outlast the manager.
struct CUIManager::Notifier
{
    void ProcessNotification(_Notification* notification)
    {
        LogFailures({}, [&] { notification->Execute(); });
    }

    Threading::CWorkerQueue<Notifier, _Notification> queue{true, Threading::ApartmentMode::SingleThreaded};
};

// Holds nothing of the DTM, so nobody has to wait for its thread.
class CUIManager::_CloseActiveXRequestFunctionObject final : public IDecoupledFunctionObject
{
public:
    explicit _CloseActiveXRequestFunctionObject(std::function<void()> request) : m_request(std::move(request)) {}

    void Execute() override { m_request(); }

private:
    std::function<void()> m_request;
};

CUIManager::CUIManager() : m_notifier(std::make_shared<Notifier>()) {}

// The records that are left revoke their controls.
CUIManager::~CUIManager()
{
    LogFailures({}, [&] {
        RemoveNotifications(kEveryControl);
        StopNotifications();
    });
}

void CUIManager::Initialize(IContainerServices* services, IDTMNotification* notification)
{
    m_services = services;
    m_notification = notification;
    m_notifier->queue.Start(m_notifier.get(), &Notifier::ProcessNotification);
    m_queueRunning = true;
}

void CUIManager::RegisterUserInterface(const std::wstring& name, const std::wstring& invokeId, IUnknown* control)
{
    const com::Ptr<IUnknown> keepAlive(control);
    AddRegisteredControl(name, invokeId, control);
}

void CUIManager::UnregisterUserInterface(const std::wstring& invokeId)
{
    RemoveControl(invokeId);
}

void CUIManager::NotifyUserInterface(const std::wstring& name, UINotification kind, const std::wstring& data)
{
    CAutoLock lock(m_lock);
    if (const _RegisteredUserControl* record = FindControl(name, kNoFunction))
        QueueNotification(record->control.Cookie(), kind, data);
}

void CUIManager::NotifyAllUserInterfaces(UINotification kind, const std::wstring& data)
{
    CAutoLock lock(m_lock);
    for (const auto& record : m_controls)
        QueueNotification(record->control.Cookie(), kind, data);
}

void CUIManager::BroadcastStatus(const std::wstring& attribute, const std::wstring& value)
{
    NotifyAllUserInterfaces(UINotification::Status, L"<DTMInfo " + attribute + L"='" + value + L"' />");
}

bool CUIManager::IsUserInterfaceOpen(const std::wstring& name, int functionNumber) const
{
    CAutoLock lock(m_lock);
    return FindControl(name, functionNumber) != nullptr;
}

bool CUIManager::HasOpenUserInterfaces() const
{
    CAutoLock lock(m_lock);
    return !m_controls.empty();
}

bool CUIManager::CreateFunctionCallDocument(const IFunction* function)
{
    return LogFailuresOr(false, {}, [&] {
        const CXmlDocument call = GetXMLLoader().LoadFromString(kFunctionCallTemplate, false);
        call.SelectOne(L"//@func:functionId").SetValue(std::to_wstring(function->GetFunctionId()));
        return m_services && m_services->OpenActiveXRequest(call.Xml());
    });
}

bool CUIManager::CloseUserInterface(const std::wstring& invokeId)
{
    if (!m_services || m_closing)
        return false;
    std::function<void()> request = m_services->PrepareCloseActiveXRequest(invokeId);
    return request &&
           CInvokeDecoupler::Invoke(std::make_unique<_CloseActiveXRequestFunctionObject>(std::move(request)));
}

void CUIManager::CloseAll()
{
    if (!HasOpenUserInterfaces()) {
        LogLibraryTrace({}, L"CUIManager::CloseAll", L"No ActiveX control is left open!");
        return;
    }
    if (!m_services)
        return;
    for (const std::wstring& invokeId : CollectInvokeIds())
        m_services->CloseActiveXRequest(invokeId, false);
    WaitBriefly([this] { return !HasOpenUserInterfaces(); }, ServeMessages);
}

void CUIManager::Shutdown()
{
    {
        CAutoLock lock(m_lock);
        if (m_closing.exchange(true))
            return;
    }
    RemoveNotifications(kEveryControl);
    CloseAll();
    StopNotifications();
}

void CUIManager::AddRegisteredControl(const std::wstring& name, const std::wstring& invokeId, IUnknown* control)
{
    auto record = std::make_unique<_RegisteredUserControl>();
    record->Initialize(name, invokeId, control);
    {
        CAutoLock lock(m_lock);
        m_controls.push_back(std::move(record));
    }
    // A function whose user interface is open is not available.
    if (m_notification)
        m_notification->SignalFunctionChanged();
}

void CUIManager::RemoveControl(const std::wstring& invokeId)
{
    CAutoLock lock(m_lock);
    const auto found = std::ranges::find_if(
        m_controls, [&](const auto& record) { return CStringUtilities::Compare(record->invokeId, invokeId, true); });
    if (found == m_controls.end())
        return;
    std::unique_ptr<_RegisteredUserControl> record = std::move(*found);
    m_controls.erase(found);
    lock.Unlock();

    RemoveNotifications(record->control.Cookie());
    DestroyControl(std::move(record));
    if (m_notification && !m_closing)
        m_notification->SignalFunctionChanged();
}

void CUIManager::DestroyControl(std::unique_ptr<_RegisteredUserControl> record)
{
    PauseNotifications();
    record->RevokeControl();
    ResumeNotifications();

    if (m_notification)
        m_notification->SingalApplicationClosed(record->invokeId);
    LogLibraryTrace({}, L"CUIManager::DestroyControl", L"ActiveX is released");
}

std::vector<std::wstring> CUIManager::CollectInvokeIds() const
{
    CAutoLock lock(m_lock);
    std::vector<std::wstring> invokeIds;
    for (const auto& record : m_controls)
        invokeIds.push_back(record->invokeId);
    return invokeIds;
}

const CUIManager::_RegisteredUserControl* CUIManager::FindControl(const std::wstring& name, int functionNumber) const
{
    const auto found = std::ranges::find_if(m_controls, [&](const auto& record) {
        return LogFailuresOr(false, {}, [&] { return record->Matches(name, functionNumber); });
    });
    return found == m_controls.end() ? nullptr : found->get();
}

void CUIManager::QueueNotification(DWORD cookie, UINotification kind, const std::wstring& data)
{
    if (!m_closing)
        m_notifier->queue.Push(std::make_unique<_Notification>(cookie, kind, data));
}

void CUIManager::RemoveNotifications(DWORD cookie)
{
    CAutoLock lock(m_lock);
    m_notifier->queue.RemoveIf(PredicateRemoveNotification(m_controls.empty() ? kEveryControl : cookie));
}

// Gives a delivery that is under way the time to finish before its control goes.
void CUIManager::PauseNotifications()
{
    m_notifier->queue.Pause();
    WaitBriefly([this] { return !m_queueRunning || m_notifier->queue.IsPaused(); }, ServeComCalls);
}

void CUIManager::ResumeNotifications()
{
    m_notifier->queue.Resume();
}

// A delivery under way may be waiting for this very thread, so the wait lets it in. It may even be the call from which
// the DTM is being released, so the wait is bounded, and it is another thread that sees the queue to its end.
void CUIManager::StopNotifications()
{
    if (!m_queueRunning.exchange(false))
        return;
    Threading::ThreadInfo stopper =
        Threading::StartThread(L"CUIManager::StopNotifications", Threading::ApartmentMode::None,
                               [notifier = m_notifier] { notifier->queue.Stop(false); });
    if (!stopper.IsValid()) {
        m_notifier->queue.Stop(true);
        return;
    }
    WaitForSingleObjectPumping(stopper.handle, kLastDeliveryMs);
    stopper.Close();
}
