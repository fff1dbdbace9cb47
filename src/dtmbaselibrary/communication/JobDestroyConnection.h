#pragma once

#include "dtmbaselibrary/communication/CommonJobBase.h"
#include "dtmbaselibrary/communication/IConnection.h"

#include <vector>

// Takes ended connections to the completion thread, where their clients' proxies were made and have to be released.
class CJobDestroyConnection final : public CCommonJobBase
{
public:
    explicit CJobDestroyConnection(IJobEnvironment& environment) : CCommonJobBase(environment) {}

    void Add(IConnection* connection) { m_connections.emplace_back(connection); }

    void Execute() override {}

    void SendResponse() override
    {
        for (const auto& connection : std::exchange(m_connections, {}))
            connection->Clear();
    }

private:
    std::vector<Counted<IConnection>> m_connections;
};
