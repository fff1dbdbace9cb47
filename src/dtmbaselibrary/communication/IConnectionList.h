#pragma once

#include "dtmbaselibrary/communication/IConnection.h"

#include <vector>

// The open connections of a channel, in the order of their references. Any thread may call it.
class IConnectionList
{
public:
    virtual ~IConnectionList() = default;

    virtual int GetCount() const = 0;
    virtual bool Contains(const std::wstring& reference) const = 0;
    virtual void AddConnection(IConnection* connection) = 0;
    // The empty reference takes the first connection. Null when there is none.
    virtual Counted<IConnection> RemoveConnection(const std::wstring& reference) = 0;
    virtual Counted<IConnection> FindConnection(const std::wstring& reference) const = 0;
    virtual std::vector<std::wstring> GetAllConnections() const = 0;
};
