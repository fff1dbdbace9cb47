#pragma once

#include <string>

class IConnectionList;
class IDTMStatus;
class IJob;

// What a job may ask of the job handler that runs it, which outlives the job. Any thread.
class IJobEnvironment
{
public:
    virtual IConnectionList& GetConnectionList() = 0;
    virtual IDTMStatus& GetOwner() const = 0;
    // The DTM's tag, as the source name of log entries.
    virtual std::wstring QueryOwner() const = 0;

    // Has the job's SendResponse run on the completion thread.
    virtual void PostCompletion(IJob* job) = 0;

    // For the request thread, after a failed exchange whose job has marked the connection as ending before it posted
    // its answer. The connection's waiting requests are dropped at once. Its client gets the answers that have been
    // posted so far, then OnAbort.
    virtual void AbortConnection(const std::wstring& reference) = 0;

protected:
    virtual ~IJobEnvironment() = default;
};
