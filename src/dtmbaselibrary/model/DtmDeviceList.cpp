#include "dtmbaselibrary/model/DtmDeviceList.h"

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"

void CBusAddressList::Add(std::wstring address)
{
    m_addresses.push_back(std::move(address));
}

std::wstring CBusAddressList::GetAt(std::size_t index) const
{
    return index < m_addresses.size() ? m_addresses[index] : std::wstring();
}

CDtmDevice::CDtmDevice(CXmlNode node) : m_node(std::move(node)) {}

std::wstring CDtmDevice::GetSystemTag() const
{
    if (!m_node)
        throw CBaseException(L"CDtmDevice::GetSystemTag", ErrorCode::NotInitialized);
    return CXMLUtilities::GetAttributeValue(m_node, L".", L"fdt:systemTag");
}

void CDtmDevice::GetBusAddressList(CBusAddressList& addresses) const
{
    if (!m_node)
        throw CBaseException(L"CDtmDevice::GetBusAddressList", ErrorCode::NotInitialized);
    for (const CXmlNode& address : m_node.SelectAll(L".//BusAddress|.//devList:BusAddress"))
        addresses.Add(CXMLUtilities::GetAttributeValue(address, L".", L"fdt:busAddress"));
}

void CDtmDeviceList::LoadFromXML(const std::wstring& xml)
{
    Clear();
    const CNamespaceManager namespaces(L"devList", L"x-schema:DTMDeviceListSchema.xml");
    m_document = GetXMLLoader().LoadFromString(xml, true, namespaces);
    for (const CXmlNode& device :
         m_document.SelectAll(L"/FDT/DeviceList/Device|/devList:FDT/devList:DeviceList/devList:Device")) {
        AddDtmDevice(std::make_unique<CDtmDevice>(device));
    }
}

std::wstring CDtmDeviceList::GetXML() const
{
    if (!m_document)
        throw CBaseException(L"CDtmDeviceList::GetXML", ErrorCode::NotInitialized);
    return m_document.Xml();
}

void CDtmDeviceList::AddDtmDevice(std::unique_ptr<CDtmDevice> device)
{
    if (!device)
        throw CBaseException(L"CDtmDeviceList::AddDtmDevice", ErrorCode::InvalidArgument);
    m_devices.push_back(std::move(device));
}

std::size_t CDtmDeviceList::GetCount() const
{
    return m_devices.size();
}

CDtmDevice* CDtmDeviceList::GetAt(std::size_t index) const
{
    return index < m_devices.size() ? m_devices[index].get() : nullptr;
}

void CDtmDeviceList::Clear()
{
    m_devices.clear();
    m_document = {};
}
