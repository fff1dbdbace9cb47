#include "dtmbaselibrary/communication/JobScanBase.h"

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "platform/ScopeExit.h"

namespace {

constexpr wchar_t kEmptyTopology[] =
    L"<?xml version='1.0' ?><TopologyScan xmlns='x-schema:DTMTopologyScanSchema.xml'/>";

// At most one for each job handler of the process. The lock keeps a job from ending between the search and the cancel.
struct RunningScans
{
    Threading::CCriticalSection lock;
    std::vector<CJobScanBase*> jobs;
};

RunningScans& Running()
{
    static RunningScans scans;
    return scans;
}

} // namespace

void CJobScanBase::InitializeBase(const std::wstring& invokeId, const std::wstring& request, bool cancellable)
{
    if (invokeId.empty())
        throw CBaseException(L"CJobScanBase::InitializeBase", ErrorCode::InvalidArgument);
    m_invokeId = invokeId;
    m_cancellable = cancellable;
    ParseScanRequest(request);
}

void CJobScanBase::ParseScanRequest(const std::wstring& request)
{
    m_ranges.clear();
    m_busCategory.clear();
    m_mode = ScanMode::None;
    if (request.empty())
        return;

    const CXmlDocument document = GetXMLLoader().LoadFromString(request, true);
    m_busCategory = document.SelectValue(L"//@fdt:busCategory");

    const std::wstring mode = document.SelectValue(L"//@scanMode");
    if (mode == L"allAddresses")
        m_mode = ScanMode::AllAddresses;
    else if (mode == L"openGUI")
        m_mode = ScanMode::OpenGui;

    for (const CXmlNode& range : document.SelectAll(L"//BusAddressRange")) {
        m_ranges.push_back({CXMLUtilities::GetNodeValue(range, L"./@busAddressBegin", true),
                            CXMLUtilities::GetNodeValue(range, L"./@busAddressEnd")});
        m_mode = ScanMode::AddressRanges;
    }
}

void CJobScanBase::Execute()
{
    const Location location(L"CJobScanBase::Execute");
    const ScopeExit unregister([this] { UnregisterRunningScan(this); });
    const CBaseException failure = CatchFailure(location, [&] {
        RegisterRunningScan(this);
        if (!m_notification)
            throw CBaseException(location, ErrorCode::NotInitialized);
        DoExecute();
    });
    if (failure.IsLogRequired() && !IsCancelled())
        AnswerFailure(location);
}

void CJobScanBase::AnswerFailure(const Location& location)
{
    const CBaseException error(location, ErrorCode::ChannelScanFailed);
    if (m_notification)
        m_notification->SignalError(error.GetErrorText());
    LogException(error);
    SetResponse(m_mode == ScanMode::None ? kEmptyTopology : L"");
}

void CJobScanBase::SetResponse(std::wstring response)
{
    UnregisterRunningScan(this);
    if (IsCancelled())
        return;
    m_response = std::move(response);
    Environment().PostCompletion(this);
}

void CJobScanBase::SendResponse()
{
    if (!IsCancelled() && m_notification)
        m_notification->SignalScanResponse(m_invokeId, m_response);
}

void CJobScanBase::RegisterRunningScan(CJobScanBase* job)
{
    const CAutoLock lock(Running().lock);
    Running().jobs.push_back(job);
}

void CJobScanBase::UnregisterRunningScan(CJobScanBase* job) noexcept
{
    const CAutoLock lock(Running().lock);
    std::erase(Running().jobs, job);
}

bool CJobScanBase::CancelRunningScan(const IJobEnvironment& environment, const std::wstring& invokeId)
{
    const CAutoLock lock(Running().lock);
    for (CJobScanBase* job : Running().jobs) {
        if (&job->Environment() == &environment && job->IsCancellable() && job->m_invokeId == invokeId) {
            job->Cancel();
            return true;
        }
    }
    return false;
}
