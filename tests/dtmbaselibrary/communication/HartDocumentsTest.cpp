/*
 * Checks both directions of the HART communication documents. Answers made by CHartXMLBuilder are
 * parsed again and compared as outlines, which covers names, order and escaping at once. Requests
 * are loaded into CHartXMLExtractor and read by attribute. The schema version links the parts,
 * since it decides which attributes and documents the builder may write.
 */
#include "dtmbaselibrary/HART/HartXMLBuilder.h"
#include "dtmbaselibrary/HART/HartXMLExtractor.h"
#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/XmlOutline.h"

#include <comdef.h>
#include <gmock/gmock.h>

namespace {

TEST(SchemaVersion, ReadsEachDigitAfterTheLastDotAsAPart)
{
    // Only the digits behind the last dot count, so "1.2.1" loses its middle part and gives 1, 1,
    // 0, 0. There is room for four parts, which drops the 7 of "2.3057". A character that is no
    // digit counts as 0 but keeps its place, as in "1.x4".
    const std::pair<const wchar_t*, SchemaVersion> kCases[] = {
        {L"1.21", {1, 2, 1, 0}},
        {L"2.3057", {2, 3, 0, 5}},
        {L"1.2.1", {1, 1, 0, 0}},
        {L"1.x4", {1, 0, 4, 0}},
        {L"121", {}},
        {L"x.21", {}},
    };
    const LogCapture log;
    for (const auto& [text, expected] : kCases) {
        SchemaVersion version;
        version.Parse(text);
        EXPECT_EQ(version.CompareTo(expected), 0) << text;
    }
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(CHartXMLBuilder::kBurstVersion.Compare(1, 2, 0, 5), 1);
}

TEST(HartAnswers, HaveTheirElementsAndAttributesInOrder)
{
    const CHartXMLBuilder old;
    const CHartXMLBuilder current(CHartXMLBuilder::kBurstVersion);
    // The top bit of the first status byte picks the element: 0x05 is a command response of 5,
    // while 0x84 is a communication status of 132. Both builders are told of a burst frame, but
    // only the one with the burst version writes the attribute.
    const struct
    {
        std::wstring document;
        bool declared;
        std::wstring outline;
    } kCases[] = {
        {old.CreateConnectResponse(L"<&>", 5, false, L"R", 7), true,
         L"ConnectResponse[fdt:tag=<&> preambleCount=5 primaryMaster=0 communicationReference=R]"
         L"(ShortAddress[shortAddress=7])"},
        {old.CreateDisconnectResponse(L"R"), true, L"DisconnectResponse[communicationReference=R]"},
        {old.CreateDataExchangeResponse(200, L"R", {0x05, 0x40}, L"0AFF", true), false,
         L"DataExchangeResponse[commandNumber=200 communicationReference=R]"
         L"(fdt:CommunicationData[byteArray=0AFF] Status[deviceStatus=64](CommandResponse[value=5]))"},
        {current.CreateDataExchangeResponse(1, L"R", {0x84, 0}, L"", true), false,
         L"DataExchangeResponse[commandNumber=1 communicationReference=R burstFrame=1]"
         L"(fdt:CommunicationData[byteArray=] Status[deviceStatus=0](CommunicationStatus[value=132]))"},
        {current.CreateSubscribeResponse(L"R", true, CommunicationError::None), true,
         L"SubscribeResponse[communicationReference=R burstModeDetected=1]"},
        {current.CreateUnsubscribeResponse(L"R", CommunicationError::Busy), true,
         L"UnsubscribeResponse[communicationReference=R fdt:communicationError=busy]"},
        {old.CreateCommunicationError(CommunicationError::Abort, L"", L"", L"'a' & \"b\""), false,
         L"fdt:CommunicationError[communicationError=abort tag= descriptor='a' & \"b\"]"},
    };
    for (const auto& [document, declared, outline] : kCases) {
        const CXmlNode root = GetXMLLoader().LoadFromString(document, false).Root();
        EXPECT_EQ(test::Outline(root), L"FDT(" + outline + L")");
        EXPECT_EQ(root.NamespaceUri(), L"x-schema:FDTHARTCommunicationSchema.xml");
        EXPECT_THAT(document, testing::HasSubstr(L" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\""));
        EXPECT_EQ(document.starts_with(L"<?xml"), declared) << document;
    }
    // The default version has no subscribe answer, so the builder throws instead of writing a
    // document that its schema does not know.
    EXPECT_EQ(test::ErrorOf([&] { old.CreateSubscribeResponse(L"R", true, CommunicationError::None); }),
              ErrorCode::SchemaVersionError);
}

TEST(HartRequests, ReportWhatIsMissingOrNoByte)
{
    CHartXMLExtractor request;
    EXPECT_EQ(test::ErrorOf([&] { request.GetRoot(); }), ErrorCode::NotInitialized);
    EXPECT_EQ(test::ErrorOf([&] { request.LoadXML(L"<FDT>"); }), ErrorCode::InvalidXmlFormat);

    // Blanks and a comment precede the first element and must be skipped. The attributes sit at
    // different depths, yet both are found. 255 is the largest byte, and 256 must fail instead of
    // being cut to 0.
    request.LoadXML(
        L"<FDT xmlns:h='h'> <!-- why --> <h:Request commandNumber='255'><A shortAddress='256'/></h:Request></FDT>");
    EXPECT_EQ(request.GetFirstChildName(), L"h:Request");
    EXPECT_EQ(request.GetCommandNumber(), 255);
    // A missing byte array is read as empty, whereas a missing communication reference is an error
    // that names the path searched for.
    EXPECT_EQ(request.GetByteArray(), L"");
    EXPECT_THROW(request.GetShortAddress(), _com_error);
    const CBaseException missing = test::FailureOf([&] { request.GetCommunicationReference(); });
    EXPECT_EQ(missing.GetErrorCode(), ErrorCode::MissingXmlAttribute);
    EXPECT_EQ(missing.GetMessageText(), L"//@communicationReference");
}

} // namespace
