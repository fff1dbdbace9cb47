#include "dtmbaselibrary/model/DtmDeviceList.h"

#include "tests/support/Failure.h"

#include <gmock/gmock.h>

namespace {

using test::ErrorOf;

TEST(DtmDeviceList, ReadsTagsAndAddressesHoweverTheNamespaceIsWritten)
{
    const wchar_t* kDocuments[] = {
        L"<FDT xmlns='x-schema:DTMDeviceListSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><DeviceList>"
        L"<Device fdt:systemTag='{A}'><More><BusAddress fdt:busAddress='4'/></More><BusAddress fdt:busAddress='9'/>"
        L"</Device><Device/></DeviceList></FDT>",
        L"<d:FDT xmlns:d='x-schema:DTMDeviceListSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><d:DeviceList>"
        L"<d:Device fdt:systemTag='{A}'><d:BusAddress fdt:busAddress='4'/><d:BusAddress fdt:busAddress='9'/>"
        L"</d:Device><d:Device/></d:DeviceList></d:FDT>",
    };
    CDtmDeviceList list;
    for (const wchar_t* document : kDocuments) {
        list.LoadFromXML(document);
        ASSERT_EQ(list.GetCount(), 2u) << document;
        EXPECT_EQ(list.GetAt(2), nullptr);
        EXPECT_EQ(list.GetAt(0)->GetSystemTag(), L"{A}");
        EXPECT_EQ(list.GetAt(1)->GetSystemTag(), L"");
        EXPECT_THAT(list.GetXML(), testing::HasSubstr(LR"(fdt:busAddress="9")"));

        CBusAddressList addresses;
        list.GetAt(1)->GetBusAddressList(addresses);
        EXPECT_EQ(addresses.GetAt(0), L"");
        list.GetAt(0)->GetBusAddressList(addresses);
        EXPECT_EQ(addresses.GetAt(0), L"4");
        EXPECT_EQ(addresses.GetAt(1), L"9");
    }
}

TEST(DtmDeviceList, IsEmptyAfterAFailedLoad)
{
    CDtmDeviceList list;
    list.LoadFromXML(L"<FDT><DeviceList><Device/></DeviceList></FDT>");
    ASSERT_EQ(list.GetCount(), 1u);

    EXPECT_EQ(ErrorOf([&] { list.LoadFromXML(L"<FDT>"); }), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(ErrorOf([&] { list.GetXML(); }), ErrorCode::NotInitialized);
    EXPECT_EQ(ErrorOf([&] { list.AddDtmDevice(nullptr); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(list.GetCount(), 0u);
}

} // namespace
