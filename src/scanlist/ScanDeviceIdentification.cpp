#include "scanlist/ScanDeviceIdentification.h"

#include "scanlist/ScanDeviceIdentificationList.h"

#include <algorithm>
#include <utility>

std::string CScanDeviceIdentification::GetScanResultXml() const
{
    return CScanDeviceIdentificationList::GetScanResultXml({*this});
}

bool CScanDeviceIdentification::GetScanResultXml(char* buffer, int* size) const
{
    if (!size)
        return false;
    const std::string xml = GetScanResultXml();
    const int room = std::exchange(*size, static_cast<int>(xml.size() + 1));
    if (!buffer)
        return true;
    if (room < *size)
        return false;
    std::copy_n(xml.c_str(), *size, buffer);
    return true;
}

bool CScanDeviceIdentification::SetScanResultXml(const char* xml)
{
    std::vector<CScanDeviceIdentification> devices;
    int count = 0;
    if (!CScanDeviceIdentificationList().GetScanResultList(xml, devices, count) || devices.empty())
        return false;
    *this = devices.front();
    return true;
}
