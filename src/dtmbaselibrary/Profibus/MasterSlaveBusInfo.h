#pragma once

#include "dtmbaselibrary/model/BusInformation.h"

#include <cstdint>

// The bus information of a device on a master/slave bus. An object is used by one thread at a time.
class CMasterSlaveBusInfo : public CBusInformation
{
public:
    void Parse(const std::wstring& xml) override;
    std::wstring Write() const override;
    bool IsEqual(const CBusInformation& other) const override;
    std::unique_ptr<CBusInformation> Clone() const override;
    CXmlNode GetNode() const override;
    bool HasAddress() const override;

    // Throws when there is no address, or one above 255.
    std::uint8_t GetBusAddress() const;

private:
    std::wstring m_busAddress;
    std::wstring m_configurationPart;
    Access m_access;
};
