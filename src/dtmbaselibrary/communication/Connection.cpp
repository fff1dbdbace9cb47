/*
 * Holds one client's call-back pointer with the id and properties of its connection: Attach sets
 * it up, GetInterface hands out a pointer for each use, and Clear drops pointer and properties but
 * leaves the id readable.
 */
#include "dtmbaselibrary/communication/Connection.h"

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/IdGenerator.h"

void CConnection::Attach(IFdtCommunicationEvents* peer)
{
    Clear();
    m_peer = peer;
    // Attach before listing the record, since the list files it under the id it has at that
    // moment.
    m_id = CIdGenerator::NewGuidString();
    // The empty reference stands for every connection.
    if (m_id.empty())
        throw CBaseException(L"CConnection::Attach", ErrorCode::InternalError);
}

com::Ptr<IFdtCommunicationEvents> CConnection::GetInterface() const
{
    return m_peer ? m_peer.Get() : nullptr;
}

void CConnection::SetProperty(const std::wstring& key, const std::wstring& value)
{
    m_properties[key] = value;
}

std::wstring CConnection::GetProperty(const std::wstring& key) const
{
    const auto found = m_properties.find(key);
    return found != m_properties.end() ? found->second : std::wstring();
}

void CConnection::Clear() noexcept
{
    m_peer.Reset();
    m_properties.clear();
    Deoptimize();
}

void CConnection::Optimize()
{
    // GetInterface does not return this copy; holding it only keeps the proxy referenced between
    // calls.
    m_cachedPeer = GetInterface();
}

void CConnection::Deoptimize() noexcept
{
    m_cachedPeer.Reset();
}
