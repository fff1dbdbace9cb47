#include "scanlist/ScanDeviceIdentificationList.h"

#include "platform/Text.h"
#include "scanlist/StartTags.h"

#include <algorithm>
#include <charconv>
#include <variant>

namespace {

constexpr std::string_view kListElement = "ScanIdentifications";
constexpr std::string_view kDeviceElement = "ScanIdentification";

constexpr std::string_view kDocumentStart =
    "<DevScanId:FDT xmlns:DevScanId='x-schema:FDTHARTScanIdentSchema.xml'"
    " xmlns:hartident='x-schema:FDTHARTIdentSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    "<DevScanId:ScanIdentifications fdt:busCategory='036D1498-387B-11D4-86E1-00E0987270B9' resultState='final'>";
constexpr std::string_view kDocumentEnd = "</DevScanId:ScanIdentifications></DevScanId:FDT>";
constexpr std::string_view kDeviceStart =
    "<DevScanId:ScanIdentification configuredState='configuredAndPhysicallyAvailable'>";
constexpr std::string_view kDeviceEnd = "</DevScanId:ScanIdentification>";

// One child element of a device, with its one attribute.
struct Field
{
    std::string_view element;
    std::string_view attribute;
    std::variant<std::uint8_t DeviceIdentity::*, std::uint32_t DeviceIdentity::*, std::string DeviceIdentity::*> member;
};

constexpr Field kFields[] = {
    {"IdAddress", "shortAddress", &DeviceIdentity::shortAddress},
    {"IdBusProtocol", "busProtocol", &DeviceIdentity::busProtocol},
    {"IdBusProtocolVersion", "universalCommandRevisionLevel", &DeviceIdentity::universalCommandRevision},
    {"IdManufacturer", "manufacturerIdentificationCode", &DeviceIdentity::manufacturerCode},
    {"IdTypeID", "deviceTypeID", &DeviceIdentity::deviceType},
    {"IdSoftwareRevision", "softwareRevision", &DeviceIdentity::softwareRevision},
    {"IdHardwareRevision", "hardwareRevision", &DeviceIdentity::hardwareRevision},
    {"IdTag", "tag", &DeviceIdentity::tag},
    {"IdSerialNumber", "deviceID", &DeviceIdentity::deviceId},
    {"DeviceCommandRevisionLevel", "deviceCommandRevisionLevel", &DeviceIdentity::deviceCommandRevision},
    {"DeviceFlag", "deviceFlag", &DeviceIdentity::deviceFlag},
};

std::string Format(const std::string& text)
{
    return Narrow(EscapeXml(Widen(text)));
}

std::string Format(std::uint32_t number)
{
    return std::to_string(number);
}

bool Parse(const std::string& text, std::string& value)
{
    value = text;
    return true;
}

bool Parse(const std::string& text, std::unsigned_integral auto& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

void AppendDevice(std::string& xml, const DeviceIdentity& device)
{
    xml += kDeviceStart;
    for (const Field& field : kFields) {
        const std::string value = std::visit([&](auto member) { return Format(device.*member); }, field.member);
        xml.append("<DevScanId:").append(field.element).append(" hartident:").append(field.attribute);
        xml.append("='").append(value).append("'/>");
    }
    xml += kDeviceEnd;
}

// False for a value that does not fit its field. Elements that are no field are passed over.
bool ReadField(const StartTag& tag, DeviceIdentity& device)
{
    const Field* field = std::ranges::find(kFields, tag.name, &Field::element);
    if (field == std::end(kFields))
        return true;
    const auto attribute = tag.attributes.find(field->attribute);
    return attribute == tag.attributes.end() ||
           std::visit([&](auto member) { return Parse(attribute->second, device.*member); }, field->member);
}

} // namespace

bool CScanDeviceIdentificationList::GetScanResultList(const char* xml, std::vector<CScanDeviceIdentification>& devices,
                                                      int& count) const
{
    devices.clear();
    count = 0;
    const auto tags = ReadStartTags(xml ? xml : "");
    if (!tags || std::ranges::find(*tags, kListElement, &StartTag::name) == tags->end())
        return false;

    std::vector<DeviceIdentity> identities;
    for (const StartTag& tag : *tags) {
        if (tag.name == kDeviceElement)
            identities.emplace_back();
        else if (!identities.empty() && !ReadField(tag, identities.back()))
            return false;
    }
    for (DeviceIdentity& identity : identities)
        devices.emplace_back(std::move(identity));
    count = static_cast<int>(devices.size());
    return true;
}

std::string CScanDeviceIdentificationList::GetScanResultXml(const std::vector<CScanDeviceIdentification>& devices)
{
    std::string xml(kDocumentStart);
    for (const CScanDeviceIdentification& device : devices)
        AppendDevice(xml, device.GetIdentity());
    return xml.append(kDocumentEnd);
}
