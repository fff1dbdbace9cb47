/*
 * Declares the locked map behind IConnectionList, in which each entry holds a counted reference to
 * its connection, and adds a move of the whole content into another list.
 */
#pragma once

#include "dtmbaselibrary/communication/IConnectionList.h"
#include "dtmbaselibrary/foundation/CriticalSection.h"

#include <map>

class CConnectionList final : public IConnectionList
{
public:
    int GetCount() const override;
    bool Contains(const std::wstring& reference) const override;
    void AddConnection(IConnection* connection) override;
    Counted<IConnection> RemoveConnection(const std::wstring& reference) override;
    Counted<IConnection> FindConnection(const std::wstring& reference) const override;
    std::vector<std::wstring> GetAllConnections() const override;

    // Takes this list's lock, then the target's.
    void MoveAllTo(IConnectionList& target);

private:
    Threading::CCriticalSection m_lock;
    // No entry is null, since AddConnection refuses null, so a null result means that nothing was
    // found.
    std::map<std::wstring, Counted<IConnection>> m_connections;
};
