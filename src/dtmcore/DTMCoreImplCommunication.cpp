// The modem's binding, its log, and what the channel asks of the DTM.

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Thread.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/UIManager.h"
#include "dtmbaselibrary/model/DTMProxy.h"
#include "dtmcore/DTMCoreImpl.h"
#include "dtmcore/Functions.h"

namespace {

constexpr wchar_t kShutdownThread[] = L"CDTMCoreImpl::ShutdownThread";
constexpr wchar_t kShutdownText[] = L"Shutdown ... Please wait...";
constexpr std::chrono::milliseconds kShutdownInterval{500};
constexpr short kShutdownPercentStep = 10;

void ShowShutdownProgress(IProgressSink& frame)
{
    const auto ticker = CreateProgressTicker();
    if (!ticker || !ticker->Initialize(&frame, nullptr, true))
        return;
    ticker->RunProgress(kShutdownInterval, kShutdownPercentStep, kShutdownText);
    ticker->WaitForEnd(true);
    ticker->Stop();
}

} // namespace

bool CDTMCoreImpl::Callback_SetCommunication()
{
    m_jobHandler.OpenModem(&m_factory, &m_addresses);
    m_modemBound = true;
    return true;
}

bool CDTMCoreImpl::CloseModem()
{
    m_modemBound = false;
    return m_jobHandler.CloseModem();
}

bool CDTMCoreImpl::Callback_PrepareToReleaseCommunication(bool& willSignalLater)
{
    const bool jobsStopped = CloseModem();
    // Without the thread, the frame is told before this call returns.
    willSignalLater =
        Threading::StartDetachedThread(kShutdownThread, Threading::ApartmentMode::SingleThreaded,
                                       [self = shared_from_this(), jobsStopped] { self->ShutdownThread(jobsStopped); });
    return true;
}

void CDTMCoreImpl::ShutdownThread(bool jobsStopped)
{
    // The frame asked from inside an answer or an event, whose thread could not be waited for there.
    if (!jobsStopped)
        LogFailures(kShutdownThread, Tag(), [&] { m_jobHandler.CloseModem(); });
    LogFailures(kShutdownThread, Tag(), [&] { ShowShutdownProgress(*this); });
    SignalFunctionChanged();
    SignalPreparedToReleaseCommunication();
}

// A frame may skip the preparation.
bool CDTMCoreImpl::Callback_ReleaseCommunication()
{
    CloseModem();
    return true;
}

bool CDTMCoreImpl::Callback_PrepareToRelease()
{
    m_children.ReleaseChildren();
    return true;
}

// Only queues the line: the frame's thread may be waiting for the very exchange that is being logged.
void CDTMCoreImpl::LogMessage(const std::wstring& text)
{
    com::Guard([&] { GetUIManager()->NotifyUserInterface(kLogViewProgId, UINotification::LogText, text); });
}

bool CDTMCoreImpl::ValidateChannelParameters(const std::wstring&, const std::wstring&, const std::wstring& parameters)
{
    const CXmlDocument document = GetXMLLoader().LoadFromString(parameters, true);
    return document && document.SelectOne(L"/FDT/FDTBasicChannel");
}

void CDTMCoreImpl::OnChildrenChanged(const std::wstring&, CDTMProxy& child, bool added)
{
    // While the modem is bound, children come from a scan and have their addresses already.
    if (added && !m_modemBound)
        m_children.Add(child);
    else
        m_children.Remove(child.GetSystemTag());
}

void CDTMCoreImpl::SetChildrenAddresses(const std::wstring&, CDtmDeviceList& devices)
{
    m_children.SetAddresses(devices);
}
