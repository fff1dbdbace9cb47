/*
 * Checks how the library adapts a DTM to frames of two FDT versions. For an FDT 1.2.1 frame the
 * extender limits outgoing calls by the state of the DTM and leaves documents alone. For an FDT
 * 1.2 frame it admits the calls in each state, and its tag filter cuts newer content out of the
 * XML. The filter tests build a document with Fdt, have the string changed in place and compare
 * its outline, while the captured log shows what was reported.
 */
#include "dtmbaselibrary/frame/FdtVersionExtender.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/XmlOutline.h"

using test::Outline;

namespace {

// Elements without a prefix in the content fall into the default namespace of this root. The
// attributes go on the root itself.
std::wstring Fdt(const std::wstring& content, const std::wstring& attributes = {})
{
    return L"<FDT xmlns='x-schema:Some.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
           L"xmlns:appId='x-schema:FDTApplicationIdSchema.xml' " +
           attributes + L">" + content + L"</FDT>";
}

class FdtVersionExtender : public testing::Test
{
protected:
    FdtVersionExtender() { ON_CALL(m_status, GetTag).WillByDefault(testing::Return(L"PT-1")); }

    // One character for each outgoing condition.
    std::string Admitted(const CFdtVersionExtenderBase& extender, DtmState state)
    {
        // The extender is not handed a state but asks the status mock, so this default has to be
        // replaced before a row is read.
        ON_CALL(m_status, GetState).WillByDefault(testing::Return(state));
        std::string row;
        for (int id = 0; id < 30; ++id)
            row += extender.IsConditionSupported(static_cast<OutgoingCondition>(id)) ? '1' : '0';
        return row;
    }

    std::vector<std::wstring> Warnings() const
    {
        std::vector<std::wstring> messages;
        for (const auto& entry : m_log.Warnings())
            messages.push_back(entry.source + L": " + entry.message);
        return messages;
    }

    testing::NiceMock<test::MockDTMStatus> m_status;
    CFdtVersionExtender_1_2 m_fdt12{&m_status};
    CFdtVersionExtender_1_2_1 m_fdt121{&m_status};
    CXMLTagFilterBase& m_filter = m_fdt12.GetTagFilter();
    LogCapture m_log;
};

} // namespace

TEST_F(FdtVersionExtender, OnlyAnFdt121FrameLimitsCallsByState)
{
    // Each string has one place for each of the 30 outgoing conditions, in the order of their
    // numbers. NewEnabled admits three, ExistingCreated two of these, and the one condition that
    // Zombie admits is the one that Online refuses.
    const std::pair<DtmState, const char*> rows[] = {
        {DtmState::Up, "000000000000000000000000000000"},
        {DtmState::NewCreated, "000000000000000000000000000000"},
        {DtmState::NewEnabled, "100000100000000000000010000000"},
        {DtmState::ExistingCreated, "100000100000000000000000000000"},
        {DtmState::Running, "111110111100100100001111000000"},
        {DtmState::Configured, "111110111110100110011111111001"},
        {DtmState::GoingOffline, "111110111111101110011111111001"},
        {DtmState::Online, "111111111111101111111111111111"},
        {DtmState::GoingOnline, "111110111111101110011111111111"},
        {DtmState::Destroyed, "000000000000000000000000000000"},
        {DtmState::CommunicationSet, "111110111111101110011111111111"},
        {DtmState::Zombie, "000000000000010000000000000000"},
    };
    for (const auto& [state, admitted] : rows) {
        EXPECT_EQ(Admitted(m_fdt121, state), admitted) << static_cast<int>(state);
        EXPECT_EQ(Admitted(m_fdt12, state), std::string(30, '1'));
    }
    EXPECT_EQ(m_fdt12.GetConditionName(OutgoingCondition::OnPreparedToRelease), L"IDtmEvents::OnPreparedToRelease");
    // 30 is the first number past the last condition; it gets a placeholder name and is refused.
    EXPECT_EQ(m_fdt121.GetConditionName(OutgoingCondition{30}), L"? Unknown Condition ?");
    EXPECT_FALSE(m_fdt121.IsConditionSupported(OutgoingCondition{30}));
}

TEST_F(FdtVersionExtender, AnFdt121FrameGetsItsDocumentsUntouched)
{
    // Holds something that the FDT 1.2 filter would remove from each kind of document:
    // modifiedInDevice from a parameter document, the schema paths from an information document
    // and defaultFunctionId from a functions document.
    const auto built = Fdt(L"<DtmSchemaPaths/>", L"fdt:modifiedInDevice='1' defaultFunctionId='1'");
    auto text = built;
    m_fdt121.GetTagFilter().FilterParameterDocument(text);
    m_fdt121.GetTagFilter().FilterInformationDocument(text);
    m_fdt121.GetTagFilter().FilterFunctionsDocument(text);
    EXPECT_EQ(text, built);
    EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(FdtVersionExtender, AParameterDocumentLosesItsNewerContent)
{
    // Content to keep stands beside content to remove, so that a filter matching too widely is
    // noticed. StringData, for one, stays directly below Variable but goes from within a range.
    auto text = Fdt(LR"(
        <fdt:DtmDeviceType dtmDevTypeID='a'/>
        <DtmDevice fdt:tag='{kept}'>
          <fdt:ChannelReference><fdt:ChannelInformation/></fdt:ChannelReference>
          <BusInformation fdt:busCategory='c'><fdt:BusRedundancy/><MasterSlaveBus/><SlaveAddress/></BusInformation>
          <Variable>
            <fdt:SemanticInformation/><fdt:LowerRawValue/><fdt:UpperRawValue/><fdt:StringData/>
            <fdt:LowerRange><fdt:StringData/><fdt:TimeData/><fdt:NumberData/></fdt:LowerRange>
            <fdt:UpperRange><fdt:StringData/><fdt:TimeData/></fdt:UpperRange>
          </Variable>
        </DtmDevice>
        <DtmDevice><BusInformation/></DtmDevice>)",
                    L"fdt:modifiedInDevice='1' fdt:storageState='persistent'");
    m_filter.FilterParameterDocument(text);

    // The BusInformation with a MasterSlaveBus stays, stripped of the rest, while the empty one
    // goes. UpperRange has lost its children but stays itself.
    EXPECT_EQ(Outline(text), L"FDT[fdt:storageState=persistent](fdt:DtmDeviceType "
                             L"DtmDevice[fdt:tag={kept}](fdt:ChannelReference BusInformation(MasterSlaveBus) "
                             L"Variable(fdt:StringData fdt:LowerRange(fdt:NumberData) fdt:UpperRange)) DtmDevice)");
    // Just these two removals give a warning, in this order; others, such as those of
    // BusRedundancy and TimeData, happen without one.
    EXPECT_THAT(Warnings(), testing::ElementsAre(L"PT-1: Removed element \"BusInformation\" from ParameterDocument",
                                                 L"PT-1: Removed element \"SlaveAddress\" from ParameterDocument"));
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(FdtVersionExtender, AnInformationDocumentLosesItsNewerContent)
{
    // The device types differ in their icons. In the first, path 2 is the first icon without a
    // deviceGraphicState and wins over path 1. In the second each icon has one, so the first, path
    // 4, is kept and loses the attribute.
    auto text = Fdt(LR"(
        <DtmSchemaPaths/><FDTVersion major='1' minor='2' release='1' build='0'/>
        <DtmDeviceTypes>
          <fdt:DtmDeviceType classificationId='scanner' deviceTypeInformationPath='p' dtmDevTypeIDVersion='1'>
            <fdt:BusCategories><fdt:BusCategory><fdt:PhysicalLayer/></fdt:BusCategory></fdt:BusCategories>
            <fdt:DeviceIcon deviceGraphicState='oem' path='1'/><fdt:DeviceIcon path='2'/><fdt:DeviceIcon path='3'/>
            <fdt:DtmDocuments/><fdt:DeviceBitmap/><fdt:DeviceBitmap/><fdt:ClassificationIds/><fdt:DataSetFormats/>
            <fdt:DeviceTypeVariants><fdt:DeviceTypeVariant/></fdt:DeviceTypeVariants>
          </fdt:DtmDeviceType>
          <fdt:DtmDeviceType classificationId='flow'>
            <fdt:DeviceIcon deviceGraphicState='oem' path='4'/><fdt:DeviceIcon deviceGraphicState='device' path='5'/>
          </fdt:DtmDeviceType>
        </DtmDeviceTypes>)");
    m_filter.FilterInformationDocument(text);

    // The value decides about a classificationId: 'scanner' is dropped and 'flow' is kept.
    EXPECT_EQ(Outline(text), L"FDT(FDTVersion[major=1 minor=2] DtmDeviceTypes("
                             L"fdt:DtmDeviceType(fdt:BusCategories(fdt:BusCategory) fdt:DeviceIcon[path=2]) "
                             L"fdt:DtmDeviceType[classificationId=flow](fdt:DeviceIcon[path=4])))");
    EXPECT_TRUE(m_log.Contains(L"Removed attribute \"release\" from node \"FDTVersion\" in InformationDocument"));
}

TEST_F(FdtVersionExtender, NewerStandardFunctionsBecomeOrdinaryOnes)
{
    // Newer application ids stand in a group, in a group nested in it and in a single function, so
    // the replacement also has to work below an element that was itself replaced.
    auto text = Fdt(LR"(
        <Functions moduleId='1'>
          <StandardFunctions moduleId='2' fdt:name='outer'>
            <appId:ApplicationId applicationId='fdtIdentify'/>
            <StandardFunctions><appId:ApplicationId applicationId='fdtMainOperation'/></StandardFunctions>
            <StandardFunction functionId='1' printableStandardFunction='true'>
              <Status enabled='1'/><appId:ApplicationId applicationId='fdtCalibration'/>
            </StandardFunction>
          </StandardFunctions>
          <StandardFunction resizableStandardFunction='1'>
            <appId:ApplicationId applicationId='fdtDiagnosis'/>
          </StandardFunction>
          <Function><appId:FDTApplicationIds>
            <appId:ApplicationId applicationId='fdtNetworkManagement'/><appId:ApplicationId applicationId='fdtForce'/>
          </appId:FDTApplicationIds></Function>
        </Functions>)",
                    L"defaultFunctionId='1'");
    m_filter.FilterFunctionsDocument(text);

    // A replaced element takes its application id as its label: the fdtCalibration function
    // becomes a Function with label=fdtCalibration and printable=true. The StandardFunction with
    // fdtDiagnosis stays as it is. From the list of an ordinary Function just the newer id,
    // fdtNetworkManagement, is cut.
    EXPECT_EQ(Outline(text),
              L"FDT(Functions(Functions[fdt:name=outer label=fdtIdentify](Functions[label=fdtMainOperation] "
              L"Function[functionId=1 label=fdtCalibration printable=true](Status[enabled=1])) "
              L"StandardFunction[resizableStandardFunction=1](appId:ApplicationId[applicationId=fdtDiagnosis]) "
              L"Function(appId:FDTApplicationIds(appId:ApplicationId[applicationId=fdtForce]))))");
    // Finds elements in no namespace. The replacements have to be created in the default namespace
    // of the root, like the elements around them.
    EXPECT_FALSE(GetXMLLoader().LoadFromString(text, false).SelectOne(L"//*[namespace-uri()='']"));
    EXPECT_TRUE(m_log.Contains(L"Replaced element \"StandardFunctions\" with \"Functions\" from FunctionsDocument"));
}

TEST_F(FdtVersionExtender, AFailureIsLoggedAndCostsOnlyItsOwnStep)
{
    // The missing end tag makes this no well-formed XML, so nothing can be filtered and the text
    // has to come back as it was.
    std::wstring broken = L"<FDT defaultFunctionId='1'>";
    m_filter.FilterFunctionsDocument(broken);
    EXPECT_EQ(broken, L"<FDT defaultFunctionId='1'>");
    EXPECT_EQ(m_log.Errors().size(), 1u);

    // Well-formed, but without the FDT root. One step fails and is logged, yet the moduleId is
    // still removed by another.
    std::wstring rootless = L"<Functions moduleId='1'/>";
    m_filter.FilterFunctionsDocument(rootless);
    EXPECT_EQ(Outline(rootless), L"Functions");
    EXPECT_EQ(m_log.Errors().size(), 2u);
}
