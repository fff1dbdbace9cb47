/*
 * Opens a connection: InitializeBase makes the record, Execute runs the protocol's DoExecute,
 * SetResult lists the record on success and posts the job, and SendResponse gives the client its
 * answer. The record is listed before the answer goes out, so the client can use the new reference
 * at once. A failure thrown by the work becomes a result with success false, which leaves the
 * record unlisted.
 */
#include "dtmbaselibrary/communication/JobConnectBase.h"

#include "dtmbaselibrary/communication/Connection.h"
#include "dtmbaselibrary/communication/IConnectionList.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "interfaces/FdtCalls.h"
#include "platform/com/Bstr.h"

namespace {

constexpr std::wstring_view kParentInformation =
    L"<?xml version='1.0'?><FDT xmlns='x-schema:FDTConnectResponseSchema.xml'"
    L" xmlns:dtmInfo='x-schema:DTMInformationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'"
    L" xmlns:appId='x-schema:FDTApplicationIdSchema.xml'>"
    L"<ParentVersion><dtmInfo:FDTVersion major='0' minor='0' release='0' build='0'/></ParentVersion></FDT>";

} // namespace

void CJobConnectBase::InitializeBase(const std::wstring& invokeId, IFdtCommunicationEvents* callback)
{
    // Dropped before the check, so that a refused call leaves no earlier record behind.
    m_connection.Reset();
    m_invokeId.clear();
    if (invokeId.empty() || !callback)
        throw CBaseException(L"CJobConnectBase::InitializeBase", ErrorCode::InvalidArgument);
    m_invokeId = invokeId;
    m_connection = CreateConnection(callback);
}

Counted<IConnection> CJobConnectBase::CreateConnection(IFdtCommunicationEvents* callback)
{
    const auto connection = MakeCounted<CConnection>();
    connection->Attach(callback);
    return connection;
}

void CJobConnectBase::Execute()
{
    if (auto answer = AnswerToFailureOf(L"CJobConnectBase::Execute", [this] { DoExecute(m_fdtVersion); }))
        SetResult(false, std::move(*answer));
}

void CJobConnectBase::SetResult(bool success, std::wstring response)
{
    m_response = std::move(response);
    // Done before m_success is set: if listing throws out of DoExecute, the flag is still false
    // and Execute answers with the failure.
    if (success)
        Environment().GetConnectionList().AddConnection(m_connection.Get());
    m_success = success;
    Environment().PostCompletion(this);
}

void CJobConnectBase::SendResponse()
{
    if (!m_connection)
        return;
    const Location location(L"CJobConnectBase::SendResponse");
    const auto events = m_connection->GetInterface();

    com::Ptr<IFdtCommunicationEvents2> events2;
    std::wstring parentInformation;
    // Kept apart from the sending: when this step fails, parentInformation stays empty, which
    // selects the plain response below.
    Deliver(location, [&] {
        events2 = events.As<IFdtCommunicationEvents2>();
        if (events2 && m_fdtVersion.CompareTo({}) > 0)
            parentInformation = CreateParentInformation();
    });

    Deliver(location, [&] {
        // A non-empty text implies that events2 is set, because the text is built only for a
        // client with that interface.
        if (!parentInformation.empty())
            events2->OnConnectResponse2(com::Bstr(m_invokeId), com::Bstr(parentInformation), com::Bstr(m_response));
        else if (events)
            fdt::OnConnectResponse(events.Get(), m_invokeId, m_response);
        // Done on the completion thread, which delivers the later answers and releases the cached
        // proxy again.
        if (m_success)
            m_connection->Optimize();
    });
}

std::wstring CJobConnectBase::CreateParentInformation() const
{
    const CXmlDocument document = GetXMLLoader().LoadFromString(kParentInformation, true);
    document.SelectOne(L"//dtmInfo:FDTVersion")
        .SetAttribute(L"major", CConversions::UIntToString(m_fdtVersion.major))
        .SetAttribute(L"minor", CConversions::UIntToString(m_fdtVersion.minor))
        .SetAttribute(L"release", CConversions::UIntToString(m_fdtVersion.release))
        .SetAttribute(L"build", CConversions::UIntToString(m_fdtVersion.build));
    return document.Xml();
}
