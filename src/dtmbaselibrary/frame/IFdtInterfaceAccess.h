#pragma once

#include "platform/com/Ptr.h"

struct IDtmAuditTrailEvents;
struct IDtmEvents;
struct IDtmEvents2;
struct IFdtCommunication;
struct IFdtContainer;
struct IScanResponseFrame;

// The frame's interfaces, fetched for the calling thread and good on that thread only. Each is null
// while the DTM has not been given it, or when the frame does not offer it.
class IFdtInterfaceAccess
{
public:
    virtual ~IFdtInterfaceAccess() = default;

    // The parent channel's interface, from IDtm::SetCommunication.
    virtual com::Ptr<IFdtCommunication> GetCommunication() = 0;
    virtual com::Ptr<IFdtContainer> GetFrameInterface() = 0;
    virtual com::Ptr<IDtmEvents> GetDtmEvents() = 0;
    virtual com::Ptr<IDtmEvents2> GetFrameExtensionA() = 0;
    virtual com::Ptr<IScanResponseFrame> GetFrameExtensionB() = 0;
    virtual com::Ptr<IDtmAuditTrailEvents> GetFdtFrameInterface() = 0;
};
