#pragma once

#include "scanlist/Export.h"

#include <cstdint>
#include <string>

// What a scan learns about one device from commands 0 and 13.
struct DeviceIdentity
{
    std::uint8_t shortAddress = 0;
    std::string busProtocol = "HART";
    std::uint8_t universalCommandRevision = 0;
    std::uint8_t manufacturerCode = 0;
    std::uint8_t deviceType = 0;
    std::uint8_t softwareRevision = 0;
    std::string hardwareRevision;
    std::string tag;
    std::uint32_t deviceId = 0;
    std::uint8_t deviceCommandRevision = 0;
    std::uint8_t deviceFlag = 0;

    bool operator==(const DeviceIdentity&) const = default;
};

// One device of a scan result. A value; needs no COM. The texts are plain, not escaped for XML.
class QUELSCAN_API CScanDeviceIdentification
{
public:
    CScanDeviceIdentification() = default;
    explicit CScanDeviceIdentification(DeviceIdentity identity) : m_identity(std::move(identity)) {}

    const DeviceIdentity& GetIdentity() const { return m_identity; }
    std::uint8_t GetShortAddress() const { return m_identity.shortAddress; }
    const std::string& GetBusProtocolType() const { return m_identity.busProtocol; }
    std::uint8_t GetUniversalCommandRevisionLevel() const { return m_identity.universalCommandRevision; }
    std::uint8_t GetManufacturerIdentificationCode() const { return m_identity.manufacturerCode; }
    std::uint8_t GetDeviceTypeID() const { return m_identity.deviceType; }
    // HART identifies no sub-types, so this is always empty.
    std::string GetSubDeviceType() const { return {}; }
    std::uint8_t GetSoftwareRevision() const { return m_identity.softwareRevision; }
    const std::string& GetHardwareRevision() const { return m_identity.hardwareRevision; }
    const std::string& GetIdTag_tag() const { return m_identity.tag; }
    std::uint32_t GetIdSerialNumber_deviceID() const { return m_identity.deviceId; }
    std::uint8_t GetDeviceCommandRevisionLevel() const { return m_identity.deviceCommandRevision; }
    std::uint8_t GetDeviceFlag() const { return m_identity.deviceFlag; }

    void SetShortAddress(std::uint8_t address) { m_identity.shortAddress = address; }

    // A scan identification document that lists this device alone.
    std::string GetScanResultXml() const;
    // The same into a buffer of *size characters. *size becomes the size needed, terminating zero included; a null
    // buffer asks for no more than that. False when the buffer is too small.
    bool GetScanResultXml(char* buffer, int* size) const;
    // Takes over the first device of the document. False, and nothing changed, when there is none to be read.
    bool SetScanResultXml(const char* xml);

private:
    DeviceIdentity m_identity;
};
