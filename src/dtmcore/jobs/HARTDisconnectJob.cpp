#include "dtmcore/jobs/HARTDisconnectJob.h"

#include "dtmbaselibrary/HART/HartXMLBuilder.h"
#include "dtmbaselibrary/HART/HartXMLExtractor.h"
#include "dtmcore/jobs/AddressMapping.h"
#include "dtmcore/jobs/OnlineStateKeeper.h"

void CHARTDisconnectJob::Initialize(const std::wstring& invokeId, const std::wstring& request)
{
    CHartXMLExtractor extractor;
    extractor.LoadXML(request);
    InitializeBase(invokeId, extractor.GetCommunicationReference());
}

void CHARTDisconnectJob::DoExecute(IConnection&)
{
    // First what can fail, since a failed disconnect leaves the connection open.
    std::wstring answer = CHartXMLBuilder().CreateDisconnectResponse(Reference());
    m_onlineState.OnDisconnected(Reference());
    m_mapping.Erase(Reference());
    SetResponse(std::move(answer));
}
