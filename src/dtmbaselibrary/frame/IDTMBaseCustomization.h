#pragma once

#include "platform/com/Ptr.h"

struct IFdtChannelCollection;

// Lets a concrete DTM replace what the library would otherwise create for it. Frame's thread.
class IDTMBaseCustomization
{
public:
    virtual ~IDTMBaseCustomization() = default;

    // Makes the collection that IDtmChannel::GetChannels hands out. Throws when it cannot.
    virtual com::Ptr<IFdtChannelCollection> OnCreateChannelCollection() = 0;
};
