#include "dtmbaselibrary/model/DeviceType.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RefusingXmlLoader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlOutline.h"

#include <comdef.h>

using test::ErrorOf;
using test::Outline;
using State = DeviceGraphicState;

namespace {

std::wstring Document(const std::wstring& children = {}, const std::wstring& attributes = {})
{
    return L"<FDT xmlns='x-schema:DTMInitSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:DtmDeviceType " +
           attributes + L">" + children + L"</fdt:DtmDeviceType><fdt:DtmDeviceType subDeviceType='second'/></FDT>";
}

CDeviceType Unmodified(const std::wstring& children = {}, const std::wstring& attributes = {})
{
    CDeviceType type;
    type.ReadFromXML(Document(children, attributes));
    return type;
}

std::wstring OutlineOf(const CDeviceType& type, std::wstring_view pattern)
{
    return Outline(GetXMLLoader().LoadFromString(type.WriteToXML(), false).SelectOne(pattern));
}

} // namespace

TEST(DeviceType, IsStoredAndReadBackWithItsChanges)
{
    CDeviceType type(Document(L"<!--c--><fdt:BusCategories/>", L"manufacturerId='38'"), nullptr);
    EXPECT_TRUE(type.IsModified());
    type.SetVersionInfo(L"old", L"old", L"old", L"old");
    type.SetVersionInfo(L"A & B", L"<Vendor>", L"", L"2020-01-31");
    type.SetSubDeviceType(L"sub");
    type.SetDeviceTypeId(0xFFFFFFFF);
    type.SetDtmDevTypeID(L"{id}");
    type.SetDtmDevTypeIDVersion(3);
    type.SetDeviceTypeInformationFromString(L"information");

    CDeviceType stored;
    stored.ReadFromXML(type.WriteToXML());
    EXPECT_FALSE(stored.IsModified());
    EXPECT_EQ(Outline(stored.WriteToXML()),
              L"fdt:DtmDeviceType[manufacturerId=38 subDeviceType=sub deviceTypeId=4294967295 dtmDevTypeID={id} "
              L"dtmDevTypeIDVersion=3 deviceTypeInformation=information]"
              L"(fdt:VersionInformation[name=A & B vendor=<Vendor> version= date=2020-01-31] fdt:BusCategories)");
    EXPECT_EQ(stored.GetVerInfo_Name() + stored.GetVerInfo_Vendor() + stored.GetVerInfo_Version(), L"A & B<Vendor>");
    EXPECT_EQ(stored.GetManufacturerId(), 38u);
    EXPECT_EQ(stored.GetDeviceTypeId(), 0xFFFFFFFFu);
    EXPECT_EQ(stored.GetDtmDevTypeIDVersion(), 3u);
    EXPECT_TRUE(stored.IsEqual(type));

    stored.SetDtmDevTypeIDVersion(-1);
    EXPECT_TRUE(stored.IsModified());
    EXPECT_FALSE(stored.IsEqual(type));
    EXPECT_THROW(stored.GetDtmDevTypeIDVersion(), std::exception);
}

TEST(DeviceType, AFailedReadKeepsWhatWasThere)
{
    CDeviceType empty;
    auto holding = Unmodified({}, L"subDeviceType='kept'");
    for (const auto* text : {L"<FDT/>", L"<FDT"}) {
        EXPECT_EQ(ErrorOf([&] { empty.ReadFromXML(text); }), ErrorCode::InvalidXmlFormat);
        EXPECT_EQ(ErrorOf([&] { holding.ReadFromXML(text); }), ErrorCode::InvalidXmlFormat);
    }
    EXPECT_EQ(holding.GetSubDeviceType(), L"kept");
    EXPECT_EQ(holding.GetDtmDevTypeID(), L"");
    EXPECT_THROW(holding.GetManufacturerId(), std::invalid_argument);

    // Also the operations that log their other failures.
    EXPECT_EQ(ErrorOf([&] { empty.WriteToXML(); }), ErrorCode::NotInitialized);
    EXPECT_EQ(ErrorOf([&] { empty.SetDtmDevTypeID(L"id"); }), ErrorCode::NotInitialized);
    EXPECT_EQ(ErrorOf([&] { empty.GetDeviceIcon(State::Device); }), ErrorCode::NotInitialized);
}

TEST(DeviceType, CopyToSharesTheElementAndGetNodeDoesNot)
{
    const auto source = Unmodified();
    CDeviceType target;
    source.CopyTo(target);
    EXPECT_FALSE(target.IsModified());

    target.SetSubDeviceType(L"shared");
    source.GetNode().SetAttribute(L"subDeviceType", L"copy");
    EXPECT_EQ(source.GetSubDeviceType(), L"shared");
}

TEST(DeviceType, TheDateIsFormattedForTheUserOnRequest)
{
    const SYSTEMTIME day{2020, 1, 5, 31, 0, 0, 0, 0};
    wchar_t shortDate[80] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, shortDate, 80);

    const auto dated = Unmodified(L"<fdt:VersionInformation date='2020-01-31'/>");
    EXPECT_EQ(dated.GetVerInfo_Date(false), L"2020-01-31");
    EXPECT_EQ(dated.GetVerInfo_Date(true), shortDate);
    EXPECT_EQ(Unmodified().GetVerInfo_Date(true), L"");
    EXPECT_THROW(Unmodified(L"<fdt:VersionInformation date='soon'/>").GetVerInfo_Date(true), _com_error);
}

TEST(DeviceType, InformationComesFromAFileAndItsPathOnlyForFdt121)
{
    const test::TempFolder folder;
    const LogCapture log;
    testing::NiceMock<test::MockDTMStatus> owner;
    CDeviceType type(Document(), &owner);
    type.ResetModified();

    type.SetDeviceTypeInformationFromFile(folder.Path(L"missing.gsd"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].message, L"Missing File");
    EXPECT_FALSE(type.IsModified());

    type.SetDeviceTypeInformationFromFile(folder.Write(L"device.gsd", "Vendor=\"<A>\""));
    EXPECT_TRUE(type.IsModified());
    EXPECT_EQ(type.GetDeviceTypeInformationPath(), L"");

    ON_CALL(owner, IsFdtVersion121).WillByDefault(testing::Return(true));
    type.SetDeviceTypeInformationFromFile(folder.Write(L"empty.gsd", ""));
    EXPECT_EQ(type.GetDeviceTypeInformation(), L"Vendor=\"<A>\"");
    EXPECT_EQ(type.GetDeviceTypeInformationPath(), folder.Path(L"empty.gsd"));
}

TEST(DeviceType, ChildrenTakeTheSchemasOrderWhicheverComesFirst)
{
    const std::function<void(CDeviceType&)> steps[] = {
        [](auto& type) { type.AddCurrentDataSetFormat(L"id", L""); },
        [](auto& type) { type.AddDeviceIcon(State::Oem, L"path"); },
        [](auto& type) { type.AddDeviceBitmap(State::Oem, L"path"); },
        [](auto& type) { type.SetVersionInfo(L"", L"", L"", L""); },
        [](auto& type) { type.AddDtmDocument(DocumentType::Help, 0, {}); },
        [](auto& type) { type.AddBusCategory(L"id", L"", CommunicationType::Both); },
    };
    for (size_t first = 0; first < std::size(steps); ++first) {
        auto type = Unmodified(L"<fdt:SupportedLanguages/><fdt:ClassificationIds/><Other/>");
        for (size_t i = 0; i < std::size(steps); ++i) {
            type.ResetModified();
            steps[(first + i) % std::size(steps)](type);
            EXPECT_TRUE(type.IsModified());
        }
        std::wstring names;
        for (const auto& child : type.GetNode().ChildElements())
            names += child.LocalName() + L" ";
        EXPECT_EQ(names, L"VersionInformation SupportedLanguages BusCategories DeviceIcon DtmDocuments DeviceBitmap "
                         L"ClassificationIds DataSetFormats Other ");
    }
}

TEST(DeviceType, ProtocolsAreListedByCommunicationType)
{
    const std::wstring supported = L"fdt:CommunicationTypeEntry[communicationType=supported]";
    const std::wstring required = L"fdt:CommunicationTypeEntry[communicationType=required]";
    const auto a = L"fdt:BusCategory[busCategory=A](" + supported + L")";
    const auto b = L"fdt:BusCategory[busCategory=B busCategoryName=Bus](" + supported + L" " + required + L")";
    const auto c = L"fdt:BusCategory[busCategory=C](" + required + L")";
    const auto list = [](const std::wstring& items) { return L"FDT(fdt:BusCategories(" + items + L"))"; };

    auto type = Unmodified();
    EXPECT_EQ(ErrorOf([&] { type.ExtractSupportedProtocols(); }), ErrorCode::NoProtocolsAvailable);
    type.AddBusCategory(L"A", L"", CommunicationType::Supported);
    EXPECT_EQ(ErrorOf([&] { type.ExtractRequiredProtocols(); }), ErrorCode::NoProtocolsAvailable);
    type.AddBusCategory(L"B", L"Bus", CommunicationType::Both);
    type.AddBusCategory(L"C", L"", static_cast<CommunicationType>(7));
    type.ResetModified();

    EXPECT_TRUE(type.HasProtocol(L"b"));
    EXPECT_FALSE(type.HasProtocol(L"D"));
    EXPECT_EQ(Outline(type.ExtractSupportedProtocols()), list(b + L" " + a));

    // C gets its entry from the first call, and so comes in document order from the second.
    EXPECT_EQ(Outline(type.ExtractRequiredProtocols()), list(b + L" " + c));
    EXPECT_EQ(Outline(type.ExtractRequiredProtocols()), list(c + L" " + b));
    EXPECT_FALSE(type.IsModified());

    const test::RefusingXmlLoader refusing;
    EXPECT_EQ(ErrorOf([&] { type.ExtractRequiredProtocols(); }), ErrorCode::InvalidXmlFormat);
}

TEST(DeviceType, OnlyASingleIconWithoutStateServesEveryState)
{
    auto type = Unmodified(L"<fdt:DeviceBitmap path='plain.bmp'/>");
    EXPECT_EQ(type.GetDeviceIcon(State::Device), L"");
    type.AddDeviceIcon(State::None, L"old.ico");
    type.AddDeviceIcon(State::None, L"plain.ico");
    EXPECT_EQ(type.GetDeviceIcon(State::Device), L"plain.ico");
    EXPECT_EQ(type.GetDeviceBitmap(State::Device), L"");
    EXPECT_EQ(type.GetDeviceBitmap(State::None), L"plain.bmp");

    type.AddDeviceIcon(State::Diagnosis, L"old.ico");
    type.AddDeviceIcon(State::Diagnosis, L"diagnosis.ico");
    type.AddDeviceBitmap(State::Device, L"device.bmp");
    EXPECT_EQ(type.GetDeviceIcon(State::Diagnosis), L"diagnosis.ico");
    EXPECT_EQ(type.GetDeviceIcon(State::Device), L"");
    EXPECT_EQ(type.GetDeviceIcon(State::None), L"plain.ico");
    EXPECT_EQ(type.GetDeviceBitmap(State::Device), L"device.bmp");
}

TEST(DeviceType, DocumentsAreFoundByClassificationAndLanguage)
{
    auto type = Unmodified(L"<fdt:DtmDocuments><fdt:DtmDocument label='odd' documentClassification='miscellaneous'>"
                           L"<Other/></fdt:DtmDocument></fdt:DtmDocuments>");
    const auto find = [&](DocumentType classification, std::uint32_t language) {
        DtmDocument found;
        const bool result = type.GetDtmDocument(classification, language, found);
        return (result ? std::to_wstring(static_cast<int>(found.kind)) : L"none") + L"|" + found.label + L"|" +
               found.fileOrUrl + L"|" + found.parameters;
    };

    type.AddDtmDocument(DocumentType::Help, 0, {DocumentKind::Url, L"web", L"http://a/?b&c", L"dropped"});
    EXPECT_EQ(find(DocumentType::Help, 1033), L"1|web|http://a/?b&c|");
    EXPECT_EQ(find(DocumentType::OrderingInformation, 0), L"none|||");
    EXPECT_EQ(find(DocumentType::Miscellaneous, 0), L"none|odd||");

    type.AddDtmDocument(DocumentType::Help, 1031, {DocumentKind::Program, L"run", L"a.exe", L"/x"});
    type.AddDtmDocument(DocumentType::Help, 1036, {DocumentKind::File, L"read", L"a.chm", L""});
    EXPECT_EQ(find(DocumentType::Help, 1033), L"none|||");
    EXPECT_EQ(find(DocumentType::Help, 1031), L"2|run|a.exe|/x");
    EXPECT_EQ(find(DocumentType::Help, 0), L"0|read|a.chm|");

    const auto before = type.WriteToXML();
    EXPECT_EQ(ErrorOf([&] {
                  type.AddDtmDocument(DocumentType::Help, 0, {DocumentKind{3}, L"", L"", L""});
              }),
              ErrorCode::InvalidArgument);
    EXPECT_EQ(type.WriteToXML(), before);
}

TEST(DeviceType, SupportedDataSetFormatsFollowTheCurrentOne)
{
    const LogCapture log;
    auto type = Unmodified();
    type.AddSupportedDataSetFormat(L"early", LevelOfSupport::Full, L"");
    EXPECT_FALSE(type.IsModified());
    EXPECT_TRUE(log.Contains(L"You should call CDeviceType::AddCurrentDataSetFormat first."));
    EXPECT_EQ(type.GetCurrentDataSetFormat(), L"");

    type.AddCurrentDataSetFormat(L"3", L"");
    EXPECT_EQ(OutlineOf(type, L"//fdt:Current"), L"fdt:Current[dataSetID=3]");
    type.AddSupportedDataSetFormat(L"2", LevelOfSupport::Full, L"two");
    type.AddSupportedDataSetFormat(L"1", LevelOfSupport::Partial, L"");
    type.AddCurrentDataSetFormat(L"4", L"");
    EXPECT_EQ(type.GetCurrentDataSetFormat(), L"4");
    EXPECT_EQ(OutlineOf(type, L"//fdt:DataSetFormats"),
              L"fdt:DataSetFormats(fdt:Current[dataSetID=4 description=] "
              L"fdt:Supported[dataSetID=2 levelOfSupport=full description=two] "
              L"fdt:Supported[dataSetID=1 levelOfSupport=partial description=])");
}
