#pragma once

#include "dtmbaselibrary/communication/IReferenceCounted.h"

#include <string>

// One request on its way. It is made on the thread of the FDT call, run once on the request thread and delivered once
// on the completion thread. The queues order these hand-overs, so a job needs no lock.
class IJob : public IReferenceCounted
{
public:
    virtual void Execute() = 0;
    virtual void SendResponse() = 0;
    // Whether the job ends with that connection; the empty reference stands for every connection. Any thread.
    virtual bool IsForReference(const std::wstring& reference) const = 0;
};
