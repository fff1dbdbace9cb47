#pragma once

#include "platform/com/Ptr.h"

#include <string>

class CBusInformation;
class CDTMParameterDocument;
class IContainerServices;

// One child Device DTM, borrowed from the frame's topology on first use and given back at the latest by the
// destructor. Lives on the stack of one call on the frame's thread.
class CDTMProxy
{
public:
    CDTMProxy(IContainerServices* services, std::wstring systemTag);
    ~CDTMProxy();

    CDTMProxy(const CDTMProxy&) = delete;
    CDTMProxy& operator=(const CDTMProxy&) = delete;

    const std::wstring& GetSystemTag() const;

    // Throws when the topology has no such child.
    com::Ptr<IUnknown> LoadDTM();
    void ReleaseDTM();

    // Read and write the child's whole parameter document.
    void GetBusInformation(CDTMParameterDocument& document);
    void SetParameterDocument(const CDTMParameterDocument& document);

    void GetBusInformation(CBusInformation& busInformation);

    // Changes nothing else in the child's document, and throws unless the child reports the new values afterwards.
    void SetBusInformation(const CBusInformation& busInformation);

private:
    std::wstring m_systemTag;
    IContainerServices* m_services;
    com::Ptr<IUnknown> m_child;
};
