#pragma once

#include "dtmbaselibrary/model/BusInformation.h"

#include <cstdint>

// The bus information of a HART device: its short address. An object is used by one thread at a time.
class CSlaveAddressInfo : public CBusInformation
{
public:
    void Parse(const std::wstring& xml) override;
    std::wstring Write() const override;
    bool IsEqual(const CBusInformation& other) const override;
    std::unique_ptr<CBusInformation> Clone() const override;
    CXmlNode GetNode() const override;
    bool HasAddress() const override;

    // Throws when there is no address, or one above 255.
    std::uint8_t GetSlaveAddress() const;
    void SetSlaveAddress(std::uint8_t address);

private:
    std::wstring m_slaveAddress; // as the child wrote it: "05" and "5" are not equal
    Access m_access;
};
