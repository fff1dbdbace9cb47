#include "dtmcore/jobs/ScanDocuments.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "platform/Text.h"

namespace {

using Device = CScanDeviceIdentification;

// A value of a device, and the attribute of the item that takes it.
struct Field
{
    std::wstring_view xpath;
    std::wstring (*text)(const Device&);
};

// A document is start, one item for each device, and end.
struct Form
{
    std::wstring_view start;
    std::wstring_view item;
    std::wstring_view end;
    std::wstring_view containerXPath;
    std::span<const Field> fields;
};

template <auto Getter>
std::wstring Decimal(const Device& device)
{
    return std::to_wstring((device.*Getter)());
}

template <auto Getter>
std::wstring Text(const Device& device)
{
    return Widen((device.*Getter)());
}

constexpr Field kIdentificationFields[] = {
    {L"./DevScanId:IdAddress/@hartident:shortAddress", Decimal<&Device::GetShortAddress>},
    {L"./DevScanId:IdBusProtocol/@hartident:busProtocol", Text<&Device::GetBusProtocolType>},
    {L"./DevScanId:IdBusProtocolVersion/@hartident:universalCommandRevisionLevel",
     Decimal<&Device::GetUniversalCommandRevisionLevel>},
    {L"./DevScanId:IdManufacturer/@hartident:manufacturerIdentificationCode",
     Decimal<&Device::GetManufacturerIdentificationCode>},
    {L"./DevScanId:IdTypeID/@hartident:deviceTypeID", Decimal<&Device::GetDeviceTypeID>},
    {L"./DevScanId:IdSoftwareRevision/@hartident:softwareRevision", Decimal<&Device::GetSoftwareRevision>},
    {L"./DevScanId:IdHardwareRevision/@hartident:hardwareRevision", Text<&Device::GetHardwareRevision>},
    {L"./DevScanId:IdTag/@hartident:tag", Text<&Device::GetIdTag_tag>},
    {L"./DevScanId:IdSerialNumber/@hartident:deviceID", Decimal<&Device::GetIdSerialNumber_deviceID>},
    {L"./DevScanId:DeviceCommandRevisionLevel/@hartident:deviceCommandRevisionLevel",
     Decimal<&Device::GetDeviceCommandRevisionLevel>},
    {L"./DevScanId:DeviceFlag/@hartident:deviceFlag", Decimal<&Device::GetDeviceFlag>},
};

constexpr Form kIdentifications = {
    .start = L"<DevScanId:FDT xmlns:DevScanId='x-schema:FDTHARTScanIdentSchema.xml'"
             L" xmlns:hartident='x-schema:FDTHARTIdentSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
             L"<DevScanId:ScanIdentifications fdt:busCategory='036D1498-387B-11D4-86E1-00E0987270B9'"
             L" resultState='final'>",
    .item = L"<DevScanId:ScanIdentification configuredState='configuredAndPhysicallyAvailable'>"
            L"<DevScanId:IdAddress hartident:shortAddress=''/><!-- the polled command 0 -->"
            L"<DevScanId:IdBusProtocol hartident:busProtocol=''/><!-- set by the communication DTM -->"
            L"<DevScanId:IdBusProtocolVersion hartident:universalCommandRevisionLevel=''/><!-- command 0, byte 4 -->"
            L"<DevScanId:IdManufacturer hartident:manufacturerIdentificationCode=''/><!-- command 0, byte 1 -->"
            L"<DevScanId:IdTypeID hartident:deviceTypeID=''/><!-- command 0, byte 2 -->"
            L"<DevScanId:IdSoftwareRevision hartident:softwareRevision=''/><!-- command 0, byte 6 -->"
            L"<DevScanId:IdHardwareRevision hartident:hardwareRevision=''/><!-- command 0, byte 7 -->"
            L"<DevScanId:IdTag hartident:tag=''/><!-- command 13, bytes 0 to 5 -->"
            L"<DevScanId:IdSerialNumber hartident:deviceID=''/><!-- command 0, bytes 9 to 11 -->"
            L"<DevScanId:DeviceCommandRevisionLevel hartident:deviceCommandRevisionLevel=''/><!-- command 0, byte 5 -->"
            L"<DevScanId:DeviceFlag hartident:deviceFlag=''/><!-- command 0, byte 8 -->"
            L"</DevScanId:ScanIdentification>",
    .end = L"</DevScanId:ScanIdentifications></DevScanId:FDT>",
    .containerXPath = L"//DevScanId:ScanIdentifications",
    .fields = kIdentificationFields,
};

constexpr Field kTopologyFields[] = {
    {L"./@fdthart:manufacturerId", Decimal<&Device::GetManufacturerIdentificationCode>},
    {L"./@fdthart:deviceTypeId", Decimal<&Device::GetDeviceTypeID>},
    {L"./@fdt:subDeviceType", Text<&Device::GetSubDeviceType>},
    {L"./@fdthart:shortAddress", Decimal<&Device::GetShortAddress>},
    {L"./@fdt:tag", Text<&Device::GetIdTag_tag>},
};

constexpr Form kTopology = {
    .start = L"<?xml version='1.0'?><TopologyScan xmlns='x-schema:DTMTopologyScanSchema.xml'"
             L" xmlns:fdthart='x-schema:FDTHARTCommunicationSchema.xml'"
             L" xmlns:dtminfo='x-schema:DTMInformationSchema.xml'"
             L" xmlns:fdthartdevice='x-schema:DTMHARTDeviceSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' >",
    .item = L"<fdthartdevice:HARTDevice fdthart:manufacturerId='' fdthart:deviceTypeId='' fdt:subDeviceType=''"
            L" fdthart:shortAddress='' fdt:tag=''/>",
    .end = L"</TopologyScan>",
    .containerXPath = L"/*",
    .fields = kTopologyFields,
};

std::wstring TextOf(const Form& form, std::wstring_view items)
{
    return std::wstring(form.start).append(items).append(form.end);
}

std::wstring Write(const Location& location, const Form& form, std::span<const Device> devices)
{
    if (devices.empty())
        return TextOf(form, {});

    const CXmlDocument document = GetXMLLoader().LoadFromString(TextOf(form, form.item), false);
    const CXmlNode container = document.SelectOne(form.containerXPath);
    const CXmlNode pattern = container.ChildElements().at(0);
    for (const Device& device : devices) {
        // A device that cannot be written does not hide the others.
        LogFailures(location, [&] {
            const CXmlNode item = pattern.Clone();
            for (const Field& field : form.fields)
                item.SelectOne(field.xpath).SetValue(field.text(device));
            container.Prepend(item);
        });
    }
    pattern.Remove();
    return document.Xml();
}

} // namespace

std::wstring WriteScanIdentifications(std::span<const Device> devices)
{
    return Write(L"CHARTScanJob::WriteScanIdentifications", kIdentifications, devices);
}

std::wstring WriteTopologyScan(std::span<const Device> devices)
{
    return Write(L"CHARTScanJob::WriteTopologyScan", kTopology, devices);
}

std::wstring FailedScanIdentifications()
{
    const CXmlDocument document = GetXMLLoader().LoadFromString(TextOf(kIdentifications, {}), false);
    CXMLUtilities::SetAttributeValue(document, kIdentifications.containerXPath, L"resultState", L"error");
    return document.Xml();
}
