#pragma once

#include "dtmbaselibrary/communication/SchemaVersion.h"
#include "dtmbaselibrary/foundation/FdtEnums.h"
#include "dtmbaselibrary/HART/DataExchangeStatus.h"

#include <string>

// Writes the answers for a Device DTM. For one thread.
class CHartXMLBuilder
{
public:
    // From this version on there are subscriptions and the attribute burstFrame.
    static constexpr SchemaVersion kBurstVersion{1, 2, 1, 0};

    explicit CHartXMLBuilder(const SchemaVersion& version = {}) : m_version(version) {}

    void SetSchemaVersion(const SchemaVersion& version) { m_version = version; }

    std::wstring CreateConnectResponse(std::wstring_view tag, std::uint8_t preambleCount, bool primaryMaster,
                                       std::wstring_view reference, std::uint8_t shortAddress) const;
    std::wstring CreateDisconnectResponse(std::wstring_view reference) const;
    std::wstring CreateDataExchangeResponse(std::uint8_t command, std::wstring_view reference,
                                            const CDataExchangeStatus& status, std::wstring_view hexData,
                                            bool burstFrame) const;

    // These two throw for a version before kBurstVersion.
    std::wstring CreateSubscribeResponse(std::wstring_view reference, bool burstModeDetected,
                                         CommunicationError error) const;
    std::wstring CreateUnsubscribeResponse(std::wstring_view reference, CommunicationError error) const;

    std::wstring CreateCommunicationError(CommunicationError error, std::wstring_view tag, std::wstring_view errorCode,
                                          std::wstring_view descriptor) const;

private:
    bool KnowsBursts() const { return m_version.CompareTo(kBurstVersion) >= 0; }
    void RequireBursts(const wchar_t* caller) const;

    SchemaVersion m_version;
};
