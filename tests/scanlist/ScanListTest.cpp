#include "scanlist/ScanDeviceIdentificationList.h"

#include <gmock/gmock.h>

namespace {

const DeviceIdentity kDevice{63, "HART", 7, 228, 34, 21, "2", "<A&'\">", 0xFEDCBA, 4, 1};

std::string Document(const std::string& device)
{
    return "<?xml version='1.0'?><FDT><s:ScanIdentifications><s:ScanIdentification>" + device +
           "</s:ScanIdentification></s:ScanIdentifications></FDT>";
}

TEST(ScanList, ReadsBackWhatItWritesInOrder)
{
    const std::string xml = CScanDeviceIdentificationList::GetScanResultXml({CScanDeviceIdentification(kDevice), {}});
    EXPECT_THAT(xml, testing::HasSubstr("<DevScanId:IdSerialNumber hartident:deviceID='16702650'/>"));
    EXPECT_THAT(xml, testing::Not(testing::HasSubstr(kDevice.tag)));

    std::vector<CScanDeviceIdentification> devices;
    int count = 0;
    for (int call = 0; call < 2; ++call) {
        ASSERT_TRUE(CScanDeviceIdentificationList().GetScanResultList(xml.c_str(), devices, count));
        EXPECT_EQ(count, 2);
        ASSERT_EQ(devices.size(), 2U);
        EXPECT_EQ(devices[0].GetIdentity(), kDevice);
        EXPECT_EQ(devices[1].GetIdentity(), DeviceIdentity());
    }
}

TEST(ScanList, OneDeviceGoesThroughABufferWithItsNewAddress)
{
    CScanDeviceIdentification device(kDevice);
    device.SetShortAddress(5);
    int size = 0;
    ASSERT_TRUE(device.GetScanResultXml(nullptr, &size));
    std::vector<char> buffer(size, 'x');
    int tooSmall = size - 1;
    EXPECT_FALSE(device.GetScanResultXml(buffer.data(), &tooSmall));
    ASSERT_TRUE(device.GetScanResultXml(buffer.data(), &size));
    EXPECT_EQ(buffer.back(), '\0');

    CScanDeviceIdentification copy;
    ASSERT_TRUE(copy.SetScanResultXml(buffer.data()));
    EXPECT_EQ(copy.GetShortAddress(), 5);
    EXPECT_EQ(copy.GetIdTag_tag(), kDevice.tag);
}

TEST(ScanList, ReadsOtherSpellingsOfTheDocument)
{
    CScanDeviceIdentification device;
    ASSERT_TRUE(device.SetScanResultXml(
        Document("\r\n <s:IdTag\th:tag = \"&#65;>&#x42;'\" ></s:IdTag ><!-- <s:IdTag h:tag='no'/> --><New a='1'/>")
            .c_str()));
    EXPECT_EQ(device.GetIdTag_tag(), "A>B'");
}

TEST(ScanList, AnUnreadableTextGivesNoDevices)
{
    const std::string whole = Document("<IdTag tag='A&amp;B'/>");
    std::vector<std::string> texts = {"<Other/>", Document("<IdAddress shortAddress='256'/>"),
                                      Document("<IdAddress shortAddress='1x'/>"), Document("<IdTag tag='&what;'/>"),
                                      Document("<IdTag tag='A'>")};
    for (std::size_t length = 0; length < whole.size(); ++length)
        texts.push_back(whole.substr(0, length));

    for (const std::string& text : texts) {
        std::vector<CScanDeviceIdentification> devices(1);
        int count = 1;
        EXPECT_FALSE(CScanDeviceIdentificationList().GetScanResultList(text.c_str(), devices, count)) << text;
        EXPECT_TRUE(devices.empty() && count == 0) << text;
    }
    EXPECT_FALSE(CScanDeviceIdentification().SetScanResultXml(nullptr));
}

} // namespace
