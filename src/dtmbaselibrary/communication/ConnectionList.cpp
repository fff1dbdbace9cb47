/*
 * Keeps connections in a map ordered by reference, under one lock that each method takes for
 * itself. Lookups and removals hand out counted pointers, so a connection stays alive for its user
 * even after another thread has taken it off the list.
 */
#include "dtmbaselibrary/communication/ConnectionList.h"

#include "dtmbaselibrary/foundation/BaseException.h"

int CConnectionList::GetCount() const
{
    const CAutoLock lock(m_lock);
    return static_cast<int>(m_connections.size());
}

bool CConnectionList::Contains(const std::wstring& reference) const
{
    const CAutoLock lock(m_lock);
    return m_connections.contains(reference);
}

void CConnectionList::AddConnection(IConnection* connection)
{
    if (!connection)
        throw CBaseException(L"CConnectionList::AddConnection", ErrorCode::InvalidArgument);
    const CAutoLock lock(m_lock);
    // A connection already listed under the same id is replaced.
    m_connections[connection->GetConnectionId()] = connection;
}

Counted<IConnection> CConnectionList::RemoveConnection(const std::wstring& reference)
{
    const CAutoLock lock(m_lock);
    const auto found = reference.empty() ? m_connections.begin() : m_connections.find(reference);
    if (found == m_connections.end())
        return nullptr;
    return std::move(m_connections.extract(found).mapped());
}

Counted<IConnection> CConnectionList::FindConnection(const std::wstring& reference) const
{
    const CAutoLock lock(m_lock);
    // Here the empty reference is looked up like any other key and does not stand for the first
    // connection.
    const auto found = m_connections.find(reference);
    return found != m_connections.end() ? found->second : nullptr;
}

std::vector<std::wstring> CConnectionList::GetAllConnections() const
{
    std::vector<std::wstring> references;
    const CAutoLock lock(m_lock);
    for (const auto& [reference, connection] : m_connections)
        references.push_back(reference);
    return references;
}

void CConnectionList::MoveAllTo(IConnectionList& target)
{
    // Held for the whole move, so no other thread sees this list half emptied. RemoveConnection
    // locks again inside, so the lock must let its owner re-enter.
    const CAutoLock lock(m_lock);
    while (const auto connection = RemoveConnection({}))
        target.AddConnection(connection.Get());
}
