#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/model/DeviceType.h"
#include "dtmbaselibrary/model/DTMInformationDocumentImpl.h"
#include "platform/Text.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlOutline.h"

using test::ErrorOf;
using test::Outline;

namespace {

constexpr wchar_t kTemplate[] =
    LR"(<FDT xmlns='x-schema:DTMInformationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>
  <DtmInfo>
    <!-- first --><FDTVersion major='1' minor='2'/>
    <fdt:VersionInformation name='{dtmName}' vendor='{open'/>
    <DtmDeviceTypes>
      <fdt:DtmDeviceType dtmDevTypeID='a'><fdt:VersionInformation name='First'/></fdt:DtmDeviceType>
      <fdt:DtmDeviceType dtmDevTypeID='b'><fdt:VersionInformation name='Second'/></fdt:DtmDeviceType>
    </DtmDeviceTypes>
  </DtmInfo>
</FDT>)";

CDeviceType DeviceTypeOf(const std::wstring& id, const std::wstring& name)
{
    return {L"<fdt:DtmDeviceType xmlns:fdt='x-schema:FDTDataTypesSchema.xml' dtmDevTypeID='" + id +
                L"'><fdt:VersionInformation name='" + name + L"'/></fdt:DtmDeviceType>",
            nullptr};
}

class InformationDocument : public testing::Test
{
protected:
    InformationDocument() { m_document.LoadTemplate(kTemplate); }

    CXmlNode Written(std::wstring_view pattern) const
    {
        return GetXMLLoader().LoadFromString(m_document.GetXML(), false).SelectOne(pattern);
    }

    CDTMInformationDocumentImpl m_document;
};

} // namespace

TEST_F(InformationDocument, ATemplateFileIsTranslated)
{
    const test::TempFolder folder;
    GetLanguageSupport()->AddText(L"dtmName", L"HART & more");
    const auto document = CreateDTMInformationDocument();
    document->LoadTemplateFromFile(folder.Write(L"DtmInformation.xml", ToUtf8(kTemplate)));
    ResetLanguageTexts();

    EXPECT_EQ(Outline(document->GetDocument().SelectOne(L"//dtmInfo:DtmInfo/fdt:VersionInformation")),
              L"fdt:VersionInformation[name=HART & more vendor={open]");
}

TEST_F(InformationDocument, ReleaseAndBuildAreOnlyForFdt121)
{
    testing::NiceMock<test::MockDTMStatus> owner;
    m_document.SetOwner(&owner);
    std::uint32_t major = 0, minor = 0, release = 77, build = 77;

    m_document.SetFdtVersion(3, 4, 5, 6);
    m_document.GetFdtVersion(major, minor, release, build);
    EXPECT_EQ(Outline(Written(L"//FDTVersion")), L"FDTVersion[major=3 minor=4]");
    EXPECT_EQ(std::tuple(major, minor, release, build), std::tuple(3u, 4u, 77u, 77u));

    ON_CALL(owner, IsFdtVersion121).WillByDefault(testing::Return(true));
    EXPECT_EQ(ErrorOf([&] { m_document.GetFdtVersion(major, minor, release, build); }), ErrorCode::StandardException);
    m_document.SetFdtVersion(1, 2, 1, 30);
    m_document.GetFdtVersion(major, minor, release, build);
    EXPECT_EQ(std::tuple(major, minor, release, build), std::tuple(1u, 2u, 1u, 30u));
}

TEST_F(InformationDocument, SchemaPathsComeBeforeTheVersionsAndTheNewestFirst)
{
    m_document.AddSchemaPath(L"A", L"a\\");
    m_document.AddSchemaPath(L"B", L"b\\");
    m_document.SetVersionInformation(L"n", L"v", L"1", L"d");

    EXPECT_EQ(Outline(Written(L"//DtmInfo/*[0]")), L"DtmSchemaPaths(DtmSchemaPath[fdt:busCategory=B fdt:path=b\\] "
                                                   L"DtmSchemaPath[fdt:busCategory=A fdt:path=a\\])");
    EXPECT_EQ(Written(L"//DtmSchemaPath").NamespaceUri(), L"x-schema:DTMInformationSchema.xml");
    EXPECT_EQ(Outline(Written(L"//DtmInfo/*[2]")), L"fdt:VersionInformation[name=n vendor=v version=1 date=d]");

    m_document.LoadTemplate(L"<FDT/>");
    EXPECT_EQ(ErrorOf([&] { m_document.AddSchemaPath(L"A", L"a"); }), ErrorCode::InvalidXmlFormat);
}

TEST_F(InformationDocument, DeviceTypesAreAttachedByIndexAndMatchedByIdAndName)
{
    m_document.AddDeviceType(nullptr);
    {
        const auto third = DeviceTypeOf(L"c", L"Third");
        m_document.AddDeviceType(&third);
    }
    ASSERT_EQ(m_document.GetDeviceTypeCount(), 3);

    CDeviceType type;
    std::wstring ids;
    for (int index = -1; index <= 3; ++index)
        ids += m_document.GetDeviceType(index, type) ? type.GetDtmDevTypeID() : L"-";
    EXPECT_EQ(ids, L"-abc-");
    type.SetSubDeviceType(L"changed");
    EXPECT_TRUE(Written(L"//fdt:DtmDeviceType[@dtmDevTypeID='c' and @subDeviceType='changed']"));

    EXPECT_TRUE(m_document.IsDeviceTypeSupported(DeviceTypeOf(L"b", L"Second")));
    EXPECT_FALSE(m_document.IsDeviceTypeSupported(DeviceTypeOf(L"b", L"second")));
    EXPECT_FALSE(m_document.IsDeviceTypeSupported(DeviceTypeOf(L"a", L"Second")));
}

TEST_F(InformationDocument, AFailedLoadLeavesNoDocument)
{
    EXPECT_EQ(ErrorOf([&] { m_document.LoadTemplate(L"<FDT"); }), ErrorCode::InvalidXmlFormat);

    EXPECT_FALSE(m_document.GetDocument());
    EXPECT_EQ(ErrorOf([&] { m_document.GetXML(); }), ErrorCode::NotInitialized);
    EXPECT_EQ(ErrorOf([&] { m_document.SetFdtVersion(1, 2, 0, 0); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { m_document.AddSchemaPath(L"A", L"a"); }), ErrorCode::ComException);
    EXPECT_EQ(ErrorOf([&] { m_document.GetDeviceTypeCount(); }), ErrorCode::ComException);
}
