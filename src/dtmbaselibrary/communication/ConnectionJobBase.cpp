/*
 * Ties a job to a connection by reference: Bind checks it when the job is set up, and
 * ExecuteOnConnection looks it up again before the work runs, since the connection may have ended
 * in between.
 */
#include "dtmbaselibrary/communication/ConnectionJobBase.h"

#include "dtmbaselibrary/communication/IConnectionList.h"

bool CConnectionJobBase::IsForReference(const std::wstring& reference) const
{
    return reference.empty() || reference == m_reference;
}

void CConnectionJobBase::Bind(const Location& location, const std::wstring& invokeId, const std::wstring& reference)
{
    if (invokeId.empty() || reference.empty())
        throw CBaseException(location, ErrorCode::InvalidArgument);
    m_reference = reference;
    m_invokeId = invokeId;
    if (!FindOpenConnection())
        throw CBaseException(location, ErrorCode::InvalidCommunicationReference);
}

std::optional<std::wstring> CConnectionJobBase::ExecuteOnConnection(const Location& location)
{
    return AnswerToFailureOf(location, [this] {
        // Without an open connection DoExecute is skipped, not failed.
        if (const auto connection = FindOpenConnection())
            DoExecute(*connection);
    });
}

Counted<IConnection> CConnectionJobBase::FindOpenConnection() const
{
    auto connection = Environment().GetConnectionList().FindConnection(m_reference);
    if (connection && connection->IsEnding())
        return nullptr;
    return connection;
}

void CConnectionJobBase::Post(std::wstring response)
{
    // Stored before posting, because the completion thread may read it as soon as the job is
    // queued.
    m_response = std::move(response);
    Environment().PostCompletion(this);
}
