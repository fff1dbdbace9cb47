#include "dtmbaselibrary/frame/UIManager.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/GitCookie.h"
#include "dtmbaselibrary/foundation/InvokeDecoupler.h"
#include "dtmbaselibrary/foundation/PumpingWait.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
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
    while (!isDone() && GetTickCount() - start <= kGracePeriodMs) {
        idle();
    }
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
            if (object && !activeX) {
                throw CBaseException(location, ErrorCode::CannotRegisterInterface);
            }
            control = activeX.Get();
        });
    }

    void RevokeControl() { control.Reset(); }

    // A control that serves several functions registers as "<ProgID>.<function number>=FunctionId".
    bool Matches(const std::wstring& wanted, int functionNumber) const
    {
        if (name.ends_with(kFunctionIdSuffix)) {
            return name == wanted + L"." + std::to_wstring(functionNumber) + kFunctionIdSuffix;
        }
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
        if (const auto control = GetGIT()->GetInterface<IDtmActiveXControl>(m_cookie).As<IUpdateUI>()) {
            control->UpdateUI(static_cast<long>(m_kind), com::Variant(m_data));
        }
    }

private:
    DWORD m_cookie;
    std::wstring m_data;
    UINotification m_kind;
};

// All that a close-request thread knows of the DTM. Once the gate is closed, no such thread is inside the
// container services and none enters them, however late it runs.
class CUIManager::CloseRequestGate
{
public:
    explicit CloseRequestGate(IContainerServices* services) : m_services(services) {}

    // The request is posted to the frame's thread. Were this thread to wait for the frame's answer, a frame that
    // releases the DTM while it closes the control would wait for this thread in turn.
    void Pass(const std::wstring& invokeId)
    {
        if (IContainerServices* services = Enter()) {
            LogFailures({}, [&] { services->CloseActiveXRequest(invokeId, true); });
            Leave();
        }
    }

    void Close()
    {
        CAutoLock lock(m_lock);
        m_services = nullptr;
        const bool occupied = m_inside > 0;
        lock.Unlock();
        if (occupied) {
            WaitForSingleObjectPumping(m_empty.GetHandle(), INFINITE);
        }
    }

private:
    IContainerServices* Enter()
    {
        CAutoLock lock(m_lock);
        if (m_services && ++m_inside == 1) {
            m_empty.Reset();
        }
        return m_services;
    }

    void Leave()
    {
        CAutoLock lock(m_lock);
        if (--m_inside == 0) {
            m_empty.Set();
        }
    }

    Threading::CCriticalSection m_lock;
    IContainerServices* m_services;
    int m_inside = 0;
    Threading::CEvent m_empty{Threading::CEvent::kManualReset};
};

class CUIManager::_CloseActiveXRequestFunctionObject final : public IDecoupledFunctionObject
{
public:
    _CloseActiveXRequestFunctionObject(std::wstring invokeId, std::shared_ptr<CloseRequestGate> gate)
        : m_invokeId(std::move(invokeId)), m_gate(std::move(gate))
    {}

    void Execute() override { m_gate->Pass(m_invokeId); }

private:
    std::wstring m_invokeId;
    std::shared_ptr<CloseRequestGate> m_gate;
};

CUIManager::CUIManager() : m_queue(true, Threading::ApartmentMode::SingleThreaded) {}

// Without a Shutdown, the queue's destructor ends its thread; the records that are left revoke their controls.
CUIManager::~CUIManager()
{
    if (m_closeRequests) {
        m_closeRequests->Close();
    }
}

void CUIManager::Initialize(IContainerServices* services, IDTMNotification* notification)
{
    m_services = services;
    m_notification = notification;
    m_closeRequests = std::make_shared<CloseRequestGate>(services);
    m_queue.Start(this, &CUIManager::ProcessNotification);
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
    if (const _RegisteredUserControl* record = FindControl(name, kNoFunction)) {
        QueueNotification(record->control.Cookie(), kind, data);
    }
}

void CUIManager::NotifyAllUserInterfaces(UINotification kind, const std::wstring& data)
{
    CAutoLock lock(m_lock);
    for (const auto& record : m_controls) {
        QueueNotification(record->control.Cookie(), kind, data);
    }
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
    if (!m_services || m_closing) {
        return false;
    }
    return CInvokeDecoupler::Invoke(std::make_unique<_CloseActiveXRequestFunctionObject>(invokeId, m_closeRequests));
}

void CUIManager::CloseAll()
{
    if (!HasOpenUserInterfaces()) {
        LogLibraryTrace({}, L"CUIManager::CloseAll", L"No ActiveX control is left open!");
        return;
    }
    if (!m_services) {
        return;
    }
    for (const std::wstring& invokeId : CollectInvokeIds()) {
        m_services->CloseActiveXRequest(invokeId, false);
    }
    WaitBriefly([this] { return !HasOpenUserInterfaces(); }, ServeMessages);
}

void CUIManager::Shutdown()
{
    {
        CAutoLock lock(m_lock);
        if (m_closing.exchange(true)) {
            return;
        }
    }
    RemoveNotifications(kEveryControl);
    if (m_closeRequests) {
        m_closeRequests->Close();
    }
    CloseAll();

    // A delivery under way may be waiting for this very thread, so the wait must let it in.
    m_queueRunning = false;
    m_queue.Stop(true);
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
    if (m_notification) {
        m_notification->SignalFunctionChanged();
    }
}

void CUIManager::RemoveControl(const std::wstring& invokeId)
{
    CAutoLock lock(m_lock);
    const auto found = std::ranges::find_if(
        m_controls, [&](const auto& record) { return CStringUtilities::Compare(record->invokeId, invokeId, true); });
    if (found == m_controls.end()) {
        return;
    }
    std::unique_ptr<_RegisteredUserControl> record = std::move(*found);
    m_controls.erase(found);
    lock.Unlock();

    RemoveNotifications(record->control.Cookie());
    DestroyControl(std::move(record));
    if (m_notification && !m_closing) {
        m_notification->SignalFunctionChanged();
    }
}

void CUIManager::DestroyControl(std::unique_ptr<_RegisteredUserControl> record)
{
    PauseNotifications();
    record->RevokeControl();
    ResumeNotifications();

    if (m_notification) {
        m_notification->SingalApplicationClosed(record->invokeId);
    }
    LogLibraryTrace({}, L"CUIManager::DestroyControl", L"ActiveX is released");
}

std::vector<std::wstring> CUIManager::CollectInvokeIds() const
{
    CAutoLock lock(m_lock);
    std::vector<std::wstring> invokeIds;
    for (const auto& record : m_controls) {
        invokeIds.push_back(record->invokeId);
    }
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
    if (!m_closing) {
        m_queue.Push(std::make_unique<_Notification>(cookie, kind, data));
    }
}

void CUIManager::RemoveNotifications(DWORD cookie)
{
    CAutoLock lock(m_lock);
    const bool all = cookie == kEveryControl || m_controls.empty();
    m_queue.RemoveIf([&](const _Notification* notification) { return all || notification->GetCookie() == cookie; });
}

// Gives a delivery that is under way the time to finish before its control goes.
void CUIManager::PauseNotifications()
{
    m_queue.Pause();
    WaitBriefly([this] { return !m_queueRunning || m_queue.IsPaused(); }, ServeComCalls);
}

void CUIManager::ResumeNotifications()
{
    m_queue.Resume();
}

void CUIManager::ProcessNotification(_Notification* notification)
{
    LogFailures({}, [&] { notification->Execute(); });
}
