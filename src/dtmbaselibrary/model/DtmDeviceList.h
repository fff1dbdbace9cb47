#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

#include <memory>
#include <string>
#include <vector>

// The bus addresses of one device, in document order.
class CBusAddressList
{
public:
    void Add(std::wstring address);

    // The empty text beyond the last address.
    std::wstring GetAt(std::size_t index) const;

private:
    std::vector<std::wstring> m_addresses;
};

// One Device element of a device list. A missing attribute reads as the empty text.
class CDtmDevice
{
public:
    explicit CDtmDevice(CXmlNode node);

    std::wstring GetSystemTag() const;

    // Appends to what the list already holds.
    void GetBusAddressList(CBusAddressList& addresses) const;

private:
    CXmlNode m_node;
};

// The document with which the frame assigns bus addresses to the children. Used on the frame's thread.
class CDtmDeviceList
{
public:
    // A text that does not load leaves the list empty.
    void LoadFromXML(const std::wstring& xml);
    std::wstring GetXML() const;

    void AddDtmDevice(std::unique_ptr<CDtmDevice> device);
    std::size_t GetCount() const;

    // Null beyond the last device.
    CDtmDevice* GetAt(std::size_t index) const;
    void Clear();

private:
    CXmlDocument m_document;
    std::vector<std::unique_ptr<CDtmDevice>> m_devices;
};
