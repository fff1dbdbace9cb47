#pragma once

#include "dtmbaselibrary/communication/IReferenceCounted.h"
#include "interfaces/Fdt.h"

#include <string>

// Keeps something at hand for the calling thread. Both operations are called on that one thread.
class IOptimizable
{
public:
    virtual void Optimize() = 0;
    virtual void Deoptimize() noexcept = 0;

protected:
    virtual ~IOptimizable() = default;
};

// One connection between a Device DTM and the channel, named by its communication reference.
class IConnection : public IReferenceCounted, public IOptimizable
{
public:
    // The client's call-back for use on the calling thread; null when the client has gone.
    virtual com::Ptr<IFdtCommunicationEvents> GetInterface() const = 0;
    virtual std::wstring GetConnectionId() const = 0;

    // Not locked: callers on several threads take turns by themselves. An absent key has the empty text.
    virtual void SetProperty(const std::wstring& key, const std::wstring& value) = 0;
    virtual std::wstring GetProperty(const std::wstring& key) const = 0;

    // Set by the request thread when the connection's end has begun. It stays listed until its client has had the
    // answers posted before, but takes no new work. Any thread may ask.
    virtual void MarkEnding() noexcept = 0;
    virtual bool IsEnding() const noexcept = 0;

    // Lets go of the client and forgets the properties. The thread that ends a connection calls this, so that it does
    // not matter which thread, in whichever apartment or in none, gives back the last reference.
    virtual void Clear() noexcept = 0;
};
