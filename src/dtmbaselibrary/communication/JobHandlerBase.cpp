/*
 * Carries requests through two queues: the caller's thread turns a request into a job, ExecuteJob
 * runs it from the request queue, and CompleteJob delivers its answer from the completion queue. A
 * queue holds one counted reference for each job, taken in Push and given back by whatever takes
 * the job out. An abort first takes the connection off m_connections, so only the caller that got
 * the record goes on to end it. Clean-up of ended connections travels through the completion queue
 * as well, which is why Stop ends that queue last.
 */
#include "dtmbaselibrary/communication/JobHandlerBase.h"

#include "dtmbaselibrary/communication/JobDestroyConnection.h"
#include "dtmbaselibrary/communication/JobScanBase.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "interfaces/FdtCalls.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <comdef.h>

namespace {

using com::ToString;
using Threading::ApartmentMode;

// COM delivers a call into a single-threaded apartment through that thread's message loop. A queue
// thread calling into the apartment that runs Stop could not finish if that thread waited without
// pumping.
constexpr bool kPumpMessages = true;
// A queued job is counted, not owned.
constexpr bool kOwnsItems = false;

ApartmentMode ModeOf(bool singleThreaded)
{
    return singleThreaded ? ApartmentMode::SingleThreaded : ApartmentMode::MultiThreaded;
}

// Matches the jobs of a connection that has ended, and gives back the reference that their queue held.
class PredicateConnectionClosed final : public Threading::CPredicateBase<IJob>
{
public:
    explicit PredicateConnectionClosed(std::wstring reference) : m_reference(std::move(reference)) {}

    bool operator()(IJob* job) override { return Test(job); }

    // Only for a caller that removes the job on true: the reference is given back here, and the
    // job may be gone on return. If the check itself fails, the result is false and the job stays
    // queued with its reference.
    bool Test(IJob* job)
    {
        const bool matches = LogFailuresOr(false, {}, [&] { return job->IsForReference(m_reference); });
        if (matches)
            job->Release();
        return matches;
    }

private:
    const std::wstring m_reference;
};

} // namespace

// Holds an abort's place in the completion queue, behind the answer that explains it.
class CJobHandlerBase::CAbortJob final : public CCommonJobBase
{
public:
    CAbortJob(CJobHandlerBase& handler, std::wstring reference)
        : CCommonJobBase(handler), m_handler(handler), m_reference(std::move(reference))
    {}

    // Nothing to do, since AbortConnection posts this job straight to the completion queue.
    void Execute() override {}
    void SendResponse() override { m_handler.FinishAbort(m_reference); }

private:
    CJobHandlerBase& m_handler;
    const std::wstring m_reference;
};

CJobHandlerBase::CJobHandlerBase(IDTMStatus& owner, bool singleThreaded)
    : m_owner(owner), m_requestQueue(kOwnsItems, ModeOf(singleThreaded)),
      m_completionQueue(kOwnsItems, ModeOf(singleThreaded))
{}

void CJobHandlerBase::Start()
{
    m_requestQueue.Start(this, &CJobHandlerBase::ExecuteJob);
    m_completionQueue.Start(this, &CJobHandlerBase::CompleteJob);
}

// The order matters: the request queue stops before the connections are destroyed, so that no
// connect job lists another one afterwards, and the completion queue stops after them because
// DestroyAllConnections posts to it.
void CJobHandlerBase::Stop()
{
    RefuseRequests();
    m_requestQueue.Stop(kPumpMessages);
    DestroyAllConnections();
    m_completionQueue.Stop(kPumpMessages);
    OnStopped();
}

bool CJobHandlerBase::IsWaitingForCaller() const
{
    return m_requestQueue.IsWaitingForCaller() || m_completionQueue.IsWaitingForCaller();
}

void CJobHandlerBase::RefuseRequests()
{
    // Closed before the sweep, or a request could slip in behind it. The completion queue still
    // accepts jobs.
    m_requestQueue.SetAccepting(false);
    RemoveJobsOfConnection({});
}

std::wstring CJobHandlerBase::QueryOwner() const
{
    return m_owner.GetTag();
}

// ---- Requests ----

template <class Work>
HRESULT CJobHandlerBase::Answer(VARIANT_BOOL* result, const Location& location, Work&& accept)
{
    if (!result)
        return E_POINTER;
    *result = VARIANT_FALSE;
    // When accept throws, *result keeps VARIANT_FALSE. The call still returns S_OK, so a refusal
    // shows only in *result.
    Guarded(location, [&] { *result = com::ToVariantBool(accept()); });
    return S_OK;
}

HRESULT CJobHandlerBase::ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR request,
                                        VARIANT_BOOL* result, long channelNumber)
{
    return Answer(result, {}, [&] {
        if (!events)
            return false;
        // CreateConnectJob takes the request before the protocol id, the reverse of this method's
        // order. Both are plain texts, so a swap would compile.
        const auto job =
            CreateConnectJob(events, ToString(invokeId), ToString(request), ToString(protocolId), channelNumber);
        return EnqueueJob(job.Get());
    });
}

HRESULT CJobHandlerBase::DisconnectRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber)
{
    return Answer(result, {}, [&] {
        return EnqueueJob(CreateDisconnectJob(ToString(invokeId), ToString(request), channelNumber).Get());
    });
}

HRESULT CJobHandlerBase::TransactionRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber)
{
    return Answer(result, {}, [&] {
        return EnqueueJob(CreateTransactionJob(ToString(invokeId), ToString(request), channelNumber).Get());
    });
}

HRESULT CJobHandlerBase::SubTopologyScanRequest(BSTR invokeId, VARIANT_BOOL* result, long channelNumber)
{
    // The request text is empty here, so an override of CreateScanJob has to accept that.
    return Answer(result, {}, [&] { return EnqueueJob(CreateScanJob(ToString(invokeId), {}, channelNumber).Get()); });
}

HRESULT CJobHandlerBase::ScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber)
{
    return Answer(result, {}, [&] {
        return EnqueueJob(CreateScanJob(ToString(invokeId), ToString(request), channelNumber).Get());
    });
}

HRESULT CJobHandlerBase::CancelAction(BSTR invokeId, VARIANT_BOOL* result, long)
{
    // Bypasses the request queue, where a cancel would wait behind the very scan it is meant to
    // stop.
    return Answer(result, {}, [&] { return CJobScanBase::CancelRunningScan(*this, ToString(invokeId)); });
}

HRESULT CJobHandlerBase::_SequenceBegin(BSTR request, VARIANT_BOOL* result, long channelNumber)
{
    return Answer(result, L"CJobHandlerBase::_SequenceBegin",
                  [&] { return OnSequenceBegin(ToString(request), channelNumber); });
}

HRESULT CJobHandlerBase::_SequenceEnd(BSTR request, VARIANT_BOOL* result, long channelNumber)
{
    return Answer(result, L"CJobHandlerBase::_SequenceEnd",
                  [&] { return OnSequenceEnd(ToString(request), channelNumber); });
}

HRESULT CJobHandlerBase::_SequenceStart(BSTR request, VARIANT_BOOL* result, long channelNumber)
{
    return Answer(result, L"CJobHandlerBase::_SequenceStart",
                  [&] { return OnSequenceStart(ToString(request), channelNumber); });
}

Counted<IJob> CJobHandlerBase::CreateConnectJob(IFdtCommunicationEvents*, const std::wstring&, const std::wstring&,
                                                const std::wstring&, long)
{
    // The default refuses the request: Push answers false for a null job. The other three Create
    // methods work the same way.
    return nullptr;
}

Counted<IJob> CJobHandlerBase::CreateDisconnectJob(const std::wstring&, const std::wstring&, long)
{
    return nullptr;
}

Counted<IJob> CJobHandlerBase::CreateTransactionJob(const std::wstring&, const std::wstring&, long)
{
    return nullptr;
}

Counted<IJob> CJobHandlerBase::CreateScanJob(const std::wstring&, const std::wstring&, long)
{
    return nullptr;
}

// ---- Queues ----

bool CJobHandlerBase::Push(JobQueue& queue, IJob* job)
{
    // Taken before the push, because the queue's thread may run and release the job before Push
    // returns. A new job goes from one reference to two; on success Detach leaves the second to
    // the queue, on refusal it is given back here.
    Counted<IJob> forQueue(job);
    if (!job || !queue.Push(job))
        return false;
    static_cast<void>(forQueue.Detach());
    return true;
}

bool CJobHandlerBase::EnqueueJob(IJob* job)
{
    return Push(m_requestQueue, job);
}

void CJobHandlerBase::PostCompletion(IJob* job)
{
    Push(m_completionQueue, job);
}

void CJobHandlerBase::ExecuteJob(IJob* job)
{
    // Adopt takes over the queue's reference without counting again and releases it even if
    // Execute throws. A job that has posted itself for completion survives this, as that queue
    // holds a reference of its own.
    Guarded({}, [&] { Counted<IJob>::Adopt(job)->Execute(); });
}

void CJobHandlerBase::CompleteJob(IJob* job)
{
    Guarded({}, [&] { Counted<IJob>::Adopt(job)->SendResponse(); });
}

void CJobHandlerBase::RemoveJobsOfConnection(const std::wstring& reference)
{
    PredicateConnectionClosed closed(reference);
    m_requestQueue.RemoveIf(closed);
    m_completionQueue.RemoveIf(closed);
}

void CJobHandlerBase::SetQueuesRunning(bool run)
{
    for (JobQueue* queue : {&m_requestQueue, &m_completionQueue}) {
        if (run)
            queue->Resume();
        else
            queue->Pause();
    }
}

// ---- Ending connections ----

// The pause only spares work. What makes an abort safe is that its connection leaves the list.
template <class Work>
void CJobHandlerBase::RunAbort(Work&& work)
{
    SetQueuesRunning(false);
    // Guarded, so that a failure in the work does not leave the queues paused.
    Guarded({}, work);
    SetQueuesRunning(true);
}

HRESULT CJobHandlerBase::Abort(BSTR request, long channelNumber)
{
    RunAbort([&] {
        OnAbortHook();
        AbortByReference(ToString(request), channelNumber);
    });
    return S_OK;
}

bool CJobHandlerBase::AbortByReference(const std::wstring& request, long)
{
    bool ended = false;
    Guarded({}, [&] {
        const std::wstring reference = GetCommunicationReference(GetXMLLoader().LoadFromString(request, false));
        // RemoveConnection would take the first connection for an empty reference, so a request
        // that names none must not reach it.
        const auto connection = reference.empty() ? nullptr : m_connections.RemoveConnection(reference);
        if (!connection)
            return;
        OnConnectionClosed(reference);
        DestroyConnection(connection.Get());
        ended = true;
    });
    return ended;
}

std::wstring CJobHandlerBase::GetCommunicationReference(const CXmlNode& request)
{
    const std::wstring reference = request.SelectValue(L"//@communicationReference");
    // The attribute may carry the prefix; an empty unprefixed value counts as absent.
    return reference.empty() ? request.SelectValue(L"//@fftypes:communicationReference") : reference;
}

void CJobHandlerBase::AbortConnection(const std::wstring& reference)
{
    Guarded({}, [&] {
        // Only the request queue is swept. Answers already in the completion queue stay ahead of
        // the abort job and still reach the client.
        m_requestQueue.RemoveIf(PredicateConnectionClosed(reference));
        PostCompletion(MakeCounted<CAbortJob>(*this, reference).Get());
    });
}

void CJobHandlerBase::FinishAbort(const std::wstring& reference)
{
    RunAbort([&] {
        OnAbortHook();
        RemoveJobsOfConnection(reference);
        // Null when something else, such as a disconnect, has removed the connection before this
        // job's turn; the client then gets no OnAbort.
        if (const auto connection = m_connections.RemoveConnection(reference))
            EndConnection(*connection, true);
    });
}

void CJobHandlerBase::AbortAll(bool notify)
{
    RunAbort([&] {
        // Moving the connections to a private list first hides them from lookups and frees the
        // shared list's lock before clients are called.
        CConnectionList ended;
        m_connections.MoveAllTo(ended);
        OnAbortHook();
        RemoveJobsOfConnection({});
        while (const auto connection = ended.RemoveConnection({}))
            Guarded({}, [&] { EndConnection(*connection, notify); });
    });
}

void CJobHandlerBase::EndConnection(IConnection& connection, bool notify)
{
    if (notify) {
        // The connection has ended whether or not its client can be told.
        Guarded({}, [&] { SendOnAbort(&connection); });
        OnConnectionClosed(connection.GetConnectionId());
    }
    DestroyConnection(&connection);
}

void CJobHandlerBase::SendOnAbort(IConnection* connection)
{
    const auto events = connection ? connection->GetInterface() : nullptr;
    if (!events)
        return;
    if (const HRESULT result = fdt::OnAbort(events.Get(), connection->GetConnectionId()); FAILED(result))
        LogException(CBaseException(L"CJobHandlerBase::SendOnAbort", _com_error(result)), QueryOwner());
}

void CJobHandlerBase::DestroyConnection(IConnection* connection)
{
    if (!connection)
        return;
    // Sweep first, then post, so that the sweep cannot take the clean-up job itself. The
    // connection must already be off the list, or others could still find it after it has been
    // cleared.
    RemoveJobsOfConnection(connection->GetConnectionId());
    const auto job = MakeCounted<CJobDestroyConnection>(*this);
    job->Add(connection);
    PostCompletion(job.Get());
}

void CJobHandlerBase::DestroyAllConnections()
{
    // Each pass takes the first connection until the list is empty. Clients are not sent OnAbort
    // here.
    while (const auto connection = m_connections.RemoveConnection({}))
        DestroyConnection(connection.Get());
}
