#pragma once

#include "platform/com/Ptr.h"

#include <functional>
#include <string>
#include <vector>

struct IFdtContainer;

// What the DTM asks of the frame application, from any thread. Unless noted, a failure is logged and
// gives false, null or nothing.
class IContainerServices
{
public:
    virtual ~IContainerServices() = default;

    virtual bool OpenActiveXRequest(const std::wstring& functionCall) = 0;
    // Decoupled, the request is only posted to the frame's thread, and the result says whether it was.
    virtual bool CloseActiveXRequest(const std::wstring& invokeId, bool decoupled) = 0;
    // The same request, for another thread to make. It uses nothing of the DTM, which the frame may release before it
    // answers, and does nothing once the DTM has let go of the frame. Empty when it is not admitted.
    virtual std::function<void()> PrepareCloseActiveXRequest(const std::wstring& invokeId) = 0;

    // The frame's own lock. Whoever changes the data set goes through CPersistenceManager instead.
    virtual bool LockDataSet() = 0;
    virtual bool UnlockDataSet() = 0;

    // Every child DTM that is handed out must be given back with ReleaseDTMForSystemTag.
    virtual com::Ptr<IUnknown> GetDTMForSystemTag(const std::wstring& systemTag) = 0;
    virtual bool ReleaseDTMForSystemTag(const std::wstring& systemTag) = 0;

    virtual bool IsProtocolRequired(const std::wstring& childSystemTag, const std::wstring& protocolId) = 0;
    // Appends the system tags of the children below the channel, in the frame's order.
    virtual void GetLinkedDTMs(const std::wstring& parentSystemTag, const std::wstring& channelPath,
                               std::vector<std::wstring>& systemTags) = 0;
    virtual std::wstring UserDialog(const std::wstring& userDialog) = 0;

    // The frame object for the calling thread; null before IDtm::Environment.
    virtual com::Ptr<IFdtContainer> GetFrameInterface() = 0;

    // These three work on one of the DTM's own channels and throw CBaseException on any failure.
    virtual void GetChildren(const std::wstring& channelName, std::vector<std::wstring>& systemTags) = 0;
    virtual void DeleteChild(const std::wstring& channelName, const std::wstring& childSystemTag) = 0;
    virtual std::wstring CreateChild(const std::wstring& channelName, const std::wstring& childDescription) = 0;
};
