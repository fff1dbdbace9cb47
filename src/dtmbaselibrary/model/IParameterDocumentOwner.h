#pragma once

#include "platform/com/Ptr.h"

class CDeviceType;
class IDTMBaseCallback;
class IDTMStatus;
struct IFdtChannelCollection;

// The live state from which a DTM's own parameter document is filled. Called on the frame's thread.
class IParameterDocumentOwner
{
public:
    virtual IDTMStatus& GetStatus() = 0;
    virtual IDTMBaseCallback& GetCallback() = 0;
    virtual bool IsDataSetDirty() = 0;
    virtual CDeviceType& GetDeviceType() = 0;
    virtual com::Ptr<IFdtChannelCollection> GetChannelCollection() = 0;

protected:
    ~IParameterDocumentOwner() = default;
};
