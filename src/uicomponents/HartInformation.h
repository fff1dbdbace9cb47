#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

#include <cstdint>

// The names that HartInformation.xml, beside this library, gives to manufacturer codes and device types. Each comes
// as "name/id". The name is empty for an id that is not listed, and "?" while the file is missing or damaged.
class CHartInformation
{
public:
    // Reads the file anew.
    void Load();

    std::wstring DeviceType(std::uint8_t id) const;
    std::wstring Manufacturer(std::uint8_t code) const;

private:
    std::wstring Describe(const std::wstring& element, const std::wstring& listedId, std::uint8_t id) const;

    CXmlDocument m_document;
};
