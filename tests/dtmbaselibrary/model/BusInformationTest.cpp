/*
 * Checks the bus address records for HART and for Profibus master/slave, and the factory that
 * picks one by bus category. Small helpers wrap an element in a BusInformation root and parse it,
 * so a test states only what varies. The HART record keeps its address as text and the
 * master/slave record treats it as a number, which explains most differences between the
 * expectations.
 */
#include "dtmbaselibrary/HART/SlaveAddressInfo.h"
#include "dtmbaselibrary/Profibus/MasterSlaveBusInfo.h"
#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace {

using test::FailureOf;
using testing::HasSubstr;
using testing::Not;

// The default namespace covers the elements and the fdt prefix the access attributes, so content
// may use both without declaring them.
std::wstring Fragment(const std::wstring& content)
{
    return L"<BusInformation xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>" +
           content + L"</BusInformation>";
}

template <class Info>
Info Parsed(const std::wstring& content)
{
    Info info;
    info.Parse(Fragment(content));
    return info;
}

// The address goes in as raw text, so "05" and "5" make different records, and odd values such as
// "300" can be tried.
CSlaveAddressInfo Hart(const std::wstring& address)
{
    return Parsed<CSlaveAddressInfo>(L"<SlaveAddress slaveAddress='" + address + L"'/>");
}

CMasterSlaveBusInfo MasterSlave(const std::wstring& address, const std::wstring& configuration)
{
    return Parsed<CMasterSlaveBusInfo>(L"<MasterSlaveBus busAddress='" + address + L"' busMasterConfigurationPart='" +
                                       configuration + L"'/>");
}

TEST(BusInformation, ANewAddressKeepsTheAccessAttributes)
{
    // The attribute order is reversed against the output expected below, and the escaped ampersand
    // must survive being read and written again.
    auto info = Parsed<CSlaveAddressInfo>(L"<SlaveAddress fdt:writeAccess='a&amp;b' slaveAddress='03'/>");
    EXPECT_EQ(info.GetSlaveAddress(), 3);

    info.SetSlaveAddress(255);
    EXPECT_THAT(info.Write(), HasSubstr(LR"( slaveAddress="255" fdt:writeAccess="a&amp;b"/>)"));
    EXPECT_THAT(info.Write(), HasSubstr(LR"(xmlns:fdt="x-schema:FDTDataTypesSchema.xml")"));
    EXPECT_EQ(info.GetNode().NamespaceUri(), L"x-schema:DTMParameterSchema.xml");
    // Without access attributes not even the fdt namespace declaration is written.
    EXPECT_THAT(Hart(L"3").Write(), Not(HasSubstr(L"fdt")));
}

TEST(BusInformation, AMasterSlaveAddressIsStoredInItsPlainForm)
{
    const auto info = Parsed<CMasterSlaveBusInfo>(
        L"<MasterSlaveBus busAddress='007' busMasterConfigurationPart='AB' fdt:readAccess='1' fdt:writeAccess='0'/>");
    EXPECT_EQ(info.GetBusAddress(), 7);
    // Parsing turned "007" into 7, and the clone must carry the access attributes along with the
    // number.
    EXPECT_THAT(info.Clone()->Write(), HasSubstr(LR"( busAddress="7" busMasterConfigurationPart="AB" )"
                                                 LR"(fdt:readAccess="1" fdt:writeAccess="0"/>)"));
}

TEST(BusInformation, RefusesWhatIsNoAddress)
{
    // Three kinds of failure are told apart: broken XML, a missing node and text that is no
    // number. An absent slaveAddress is a missing node, while an empty one is found and fails in
    // the conversion. The last row lacks the configuration part as well but fails on 'x', so the
    // address is converted first.
    const struct
    {
        const wchar_t* category;
        const wchar_t* content;
        ErrorCode error;
    } kCases[] = {
        {kHartBusCategory, L"<SlaveAddress", ErrorCode::InvalidXmlFormat},
        {kHartBusCategory, L"<SlaveAddress/>", ErrorCode::InvalidXPath},
        {kHartBusCategory, L"<SlaveAddress slaveAddress='-1'/>", ErrorCode::StandardException},
        {kHartBusCategory, L"<SlaveAddress slaveAddress=''/>", ErrorCode::StandardException},
        {kMasterSlaveBusCategory, L"", ErrorCode::InvalidXPath},
        {kMasterSlaveBusCategory, L"<MasterSlaveBus busAddress='1'/>", ErrorCode::InvalidXPath},
        {kMasterSlaveBusCategory, L"<MasterSlaveBus busAddress='x'/>", ErrorCode::StandardException},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(test::ErrorOf([&] { CreateBusInformation(c.category)->Parse(Fragment(c.content)); }), c.error)
            << c.content;
    }

    // Parsing accepts 300, and the range is checked only when the address is read as a number.
    CSlaveAddressInfo info = Hart(L"300");
    EXPECT_EQ(FailureOf([&] { info.GetSlaveAddress(); }).GetMessageText(), L"Value is out of range");
    // A document without bus information is no error. It empties the address, and reading it then
    // fails with another message.
    info.Parse(L"<FDT/>");
    EXPECT_EQ(FailureOf([&] { info.GetSlaveAddress(); }).GetMessageText(), L"Input is empty");
}

TEST(BusInformation, HartComparesTextsAndMasterSlaveComparesNumbers)
{
    const LogCapture log;
    EXPECT_TRUE(Hart(L"5").IsEqual(Parsed<CSlaveAddressInfo>(L"<SlaveAddress slaveAddress='5' fdt:readAccess='1'/>")));
    EXPECT_FALSE(Hart(L"5").IsEqual(Hart(L"05")));
    EXPECT_TRUE(MasterSlave(L"5", L"AB").IsEqual(MasterSlave(L"05", L"AB")));
    EXPECT_FALSE(MasterSlave(L"5", L"AB").IsEqual(MasterSlave(L"6", L"AB")));
    EXPECT_FALSE(MasterSlave(L"5", L"AB").IsEqual(MasterSlave(L"5", L"CD")));
    // An ordinary difference is an answer, not an error, so nothing is logged up to here.
    EXPECT_EQ(log.Errors().size(), 0u);

    EXPECT_FALSE(Hart(L"5").IsEqual(MasterSlave(L"5", L"")));
    // Two equal texts still compare as different, because 300 cannot be read as an address. That
    // failure is logged, as is the comparison of two unlike types above, which makes two.
    EXPECT_FALSE(MasterSlave(L"300", L"").IsEqual(MasterSlave(L"300", L"")));
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(BusInformation, IsModifiedByEverythingButReadingTheDataSet)
{
    CSlaveAddressInfo info;
    info.ReadFromXML(Hart(L"5").WriteToXML());
    // Setting the value it already has leaves the record unmodified.
    info.SetSlaveAddress(5);
    EXPECT_FALSE(info.IsModified());
    // A clone counts as modified even when its source does not.
    EXPECT_TRUE(info.Clone()->IsModified());

    info.SetSlaveAddress(6);
    EXPECT_TRUE(info.IsModified());

    // Cleared first, so that only the Parse below can set the flag, which it does even when it
    // finds no address.
    info.ResetModified();
    info.Parse(L"<FDT/>");
    EXPECT_TRUE(info.IsModified());
}

TEST(BusInformation, IsChosenByBusCategory)
{
    // The factory returns a base pointer, so the cast shows the type behind it. The category
    // matches in either case of its letters, but not with braces around it, which gives null.
    EXPECT_TRUE(dynamic_cast<CSlaveAddressInfo*>(CreateBusInformation(L"036d1498-387b-11d4-86e1-00e0987270b9").get()));
    EXPECT_TRUE(
        dynamic_cast<CMasterSlaveBusInfo*>(CreateBusInformation(L"036D1499-387B-11D4-86E1-00E0987270B9").get()));
    EXPECT_FALSE(CreateBusInformation(L"{036D1498-387B-11D4-86E1-00E0987270B9}"));

    CUserDefinedBusInfos::GetInstance().Register(L"Own", Hart(L"9").Clone());
    ASSERT_TRUE(CUserDefinedBusInfos::GetInstance().Contains(L"Own"));
    EXPECT_TRUE(CreateBusInformation(L"Own")->IsEqual(Hart(L"9")));
    // Names registered by a user are matched with their case, unlike the built-in categories.
    EXPECT_FALSE(CreateBusInformation(L"own"));
}

} // namespace
