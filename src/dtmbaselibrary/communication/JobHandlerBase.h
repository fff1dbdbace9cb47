#pragma once

#include "dtmbaselibrary/communication/CommonJobBase.h"
#include "dtmbaselibrary/communication/ConnectionList.h"
#include "dtmbaselibrary/communication/IJobHandlerBase.h"
#include "dtmbaselibrary/foundation/WorkerQueue.h"

class CXmlNode;

// Turns a channel's requests into jobs and runs them on two threads: the request thread does the protocol work, the
// completion thread calls the clients. On its own it refuses everything; a protocol supplies the job factories.
// It has no lock, and none is held while a job, a factory or a client runs.
class CJobHandlerBase : public IJobHandlerBase, public IJobEnvironment
{
public:
    // The owner outlives the handler. The flag chooses the apartments of the two threads.
    CJobHandlerBase(IDTMStatus& owner, bool singleThreaded);

    // A handler that was started has to be stopped before it is destroyed.
    void Start();
    // Drops the requests of the open connections, lets waiting connects and scans run, ends the connections without
    // telling their clients, and delivers what is left. The caller's messages are served meanwhile.
    void Stop();
    // Whether the caller is inside an answer or an event that one of the two threads is delivering. Stop waits for
    // those threads, so it is not for such a caller.
    bool IsWaitingForCaller() const;

    // IJobHandlerBase
    void AbortAll(bool notify) override;
    HRESULT ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR request,
                           VARIANT_BOOL* result, long channelNumber) override;
    HRESULT DisconnectRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber) override;
    HRESULT TransactionRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber) override;
    HRESULT SubTopologyScanRequest(BSTR invokeId, VARIANT_BOOL* result, long channelNumber) override;
    HRESULT ScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber) override;
    HRESULT CancelAction(BSTR invokeId, VARIANT_BOOL* result, long channelNumber) override;
    HRESULT Abort(BSTR request, long channelNumber) override;
    HRESULT _SequenceBegin(BSTR request, VARIANT_BOOL* result, long channelNumber) override;
    HRESULT _SequenceEnd(BSTR request, VARIANT_BOOL* result, long channelNumber) override;
    HRESULT _SequenceStart(BSTR request, VARIANT_BOOL* result, long channelNumber) override;

    // IJobEnvironment
    IConnectionList& GetConnectionList() override { return m_connections; }
    IDTMStatus& GetOwner() const override { return m_owner; }
    std::wstring QueryOwner() const override;
    void PostCompletion(IJob* job) override;
    void AbortConnection(const std::wstring& reference) override;

protected:
    // The factories parse the request at once, on the frame's thread. They refuse it by throwing, or with null.
    virtual Counted<IJob> CreateConnectJob(IFdtCommunicationEvents* events, const std::wstring& invokeId,
                                           const std::wstring& request, const std::wstring& protocolId,
                                           long channelNumber);
    virtual Counted<IJob> CreateDisconnectJob(const std::wstring& invokeId, const std::wstring& request,
                                              long channelNumber);
    virtual Counted<IJob> CreateTransactionJob(const std::wstring& invokeId, const std::wstring& request,
                                               long channelNumber);
    virtual Counted<IJob> CreateScanJob(const std::wstring& invokeId, const std::wstring& request, long channelNumber);

    virtual bool OnSequenceBegin(const std::wstring& /*request*/, long /*channelNumber*/) { return false; }
    virtual bool OnSequenceEnd(const std::wstring& /*request*/, long /*channelNumber*/) { return false; }
    virtual bool OnSequenceStart(const std::wstring& /*request*/, long /*channelNumber*/) { return false; }

    // These run on the thread that carries out an abort.
    virtual void OnAbortHook() {}
    virtual bool AbortByReference(const std::wstring& request, long channelNumber);
    virtual void SendOnAbort(IConnection* connection);
    virtual void OnConnectionClosed(const std::wstring& /*reference*/) { OnConnectionClosedHook(); }
    virtual void OnConnectionClosedHook() {}
    // For a connection that has left the list.
    virtual void DestroyConnection(IConnection* connection);
    // Drops the waiting jobs of that connection, or of all for the empty reference.
    virtual void RemoveJobsOfConnection(const std::wstring& reference);

    virtual void OnStopped() {}

    // False for null, and while the handler is not running. Any thread.
    virtual bool EnqueueJob(IJob* job);
    // The steps of the two threads. Each takes over the reference that its queue held.
    virtual void ExecuteJob(IJob* job);
    virtual void CompleteJob(IJob* job);

    // The first step of Stop: no further request is taken, and none of an open connection is begun.
    void RefuseRequests();

    template <class Work>
    bool Guarded(const Location& location, Work&& work) noexcept
    {
        const auto owner = [this] { return QueryOwner(); };
        return LogFailures(location, owner, work);
    }

private:
    using JobQueue = Threading::CWorkerQueue<CJobHandlerBase, IJob>;
    class CAbortJob;

    template <class Work>
    HRESULT Answer(VARIANT_BOOL* result, const Location& location, Work&& accept);
    template <class Work>
    void RunAbort(Work&& work);

    static bool Push(JobQueue& queue, IJob* job);
    static std::wstring GetCommunicationReference(const CXmlNode& request);
    void SetQueuesRunning(bool run);
    void FinishAbort(const std::wstring& reference);
    void EndConnection(IConnection& connection, bool notify);
    void DestroyAllConnections();

    IDTMStatus& m_owner;
    CConnectionList m_connections;
    JobQueue m_requestQueue;
    JobQueue m_completionQueue;
};
