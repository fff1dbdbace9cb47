#pragma once

#include "dtmbaselibrary/communication/ChannelKind.h"
#include "platform/com/Ptr.h"

#include <string>

class CChannelCallbackBase;
class CDTMBase;
class IJobHandlerBase;
struct IFdtChannel;
struct IFdtChannelCollection;

// Creates a DTM's channel objects and keeps them in the collection that the frame sees. Frame's thread.
class IChannelAdministration
{
public:
    virtual ~IChannelAdministration() = default;

    // The name becomes the channel's id, unless it has one already.
    virtual void AddChannel(const std::wstring& name, IFdtChannel* channel) = 0;
    // Null when the object cannot be created. The job handler and the callback may be null; the channel
    // borrows them and the owner until the DTM is terminated.
    virtual com::Ptr<IFdtChannel> CreateChannel(ChannelKind kind, CDTMBase& owner, IJobHandlerBase* jobHandler,
                                                CChannelCallbackBase* callback, long channelNumber) = 0;
    virtual com::Ptr<IFdtChannelCollection> GetChannelCollection() = 0;
    virtual void ClearChannels() = 0;
};
