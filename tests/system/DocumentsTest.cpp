/*
 * Checks the documents and answers that a DTM gives its frame: functions, printed settings,
 * identification, diagnosis and error messages. A test brings a DTM into a state, asks through one
 * of its COM interfaces and picks single attributes out of the XML that comes back. The frame's
 * recorded events show what the DTM reported in the meantime. Some answers depend on the
 * communication, so it matters whether a question comes before or after SetCommunication.
 */
#include "platform/com/Variant.h"
#include "tests/support/RecordingControl.h"
#include "tests/system/AskText.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using frame::AttributeValue;
using frame::AttributeValues;
using frame::Call;
using frame::FunctionCallDocument;
using test::AskText;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using DocumentsTest = test::ProductTest;

// One digit for each of the functions 1 to 7.
std::wstring Enabled(const frame::Frame& dtm)
{
    // The place of a digit is the number of the function, so 1101111 means that function 3 is
    // disabled.
    std::wstring digits;
    for (const std::wstring& enabled : AttributeValues(dtm.GetFunctions(), L"enabled", L"Status"))
        digits += enabled;
    return digits;
}

TEST_F(DocumentsTest, FunctionsNameTheirControlsAndHaveAllTheirTexts)
{
    auto& dtm = NewDtm();
    EXPECT_THAT(AttributeValues(dtm.GetFunctions(), L"functionId"),
                ElementsAre(L"1", L"2", L"3", L"4", L"5", L"6", L"7"));
    // Two number signs stand before the name of a text that was not found, and a brace would
    // belong to a placeholder left unfilled.
    EXPECT_THAT(dtm.GetFunctions(), testing::AllOf(Not(HasSubstr(L"##")), Not(HasSubstr(L"{"))));

    std::vector<std::wstring> progIds;
    for (int id = 1; id <= 7; ++id)
        progIds.push_back(AskText(dtm, &IDtmActiveXInformation::GetActiveXProgId, FunctionCallDocument(id)));
    const std::wstring adapter = L"QS_Quelview.GUIAdapter";
    EXPECT_THAT(progIds,
                ElementsAre(adapter, adapter, adapter, L"", adapter, L"QS_Quelscribe.LogView", L"QS_Quelview.About"));
}

TEST_F(DocumentsTest, FunctionIsDisabledWhileItsControlIsOpenAndTheLiveListWhileUnbound)
{
    auto& dtm = NewDtm();
    EXPECT_EQ(Enabled(dtm), L"1101111");
    dtm.Events().Clear();
    ASSERT_TRUE(dtm.SetCommunication());
    EXPECT_EQ(dtm.Events().Count(Call::OnFunctionChanged), 1u);

    // The number that ends an adapter's name is that of its function, so the name ending in 2
    // turns the second digit to 0. Function 5 stays enabled even with its control open. As the
    // communication is set, function 3 is disabled only by its own control.
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"QS_Quelview.GUIAdapter.1", L"0111111"}, {L"QS_Quelview.GUIAdapter.2", L"1011111"},
        {L"QS_Quelview.GUIAdapter.3", L"1101111"}, {L"QS_Quelview.GUIAdapter.5", L"1111111"},
        {L"QS_Quelscribe.LogView", L"1111101"},    {L"QS_Quelview.About", L"1111110"},
    };
    const auto services = dtm.DtmAs<IDTMBaseServices>();
    const auto control = com::Make<test::RecordingControl>();
    VARIANT_BOOL done = VARIANT_FALSE;
    for (const auto& [name, enabled] : kCases) {
        services->RegisterActiveXControl(com::Bstr(name), com::Bstr(L"1"), control->GetUnknown(), VARIANT_FALSE, &done);
        EXPECT_EQ(Enabled(dtm), enabled) << name;
        // Each case expects at most one disabled function, so the control has to be gone before
        // the next one registers under the same id.
        services->UnregisterActiveXControl(com::Bstr(L"1"), VARIANT_FALSE, &done);
    }

    ASSERT_TRUE(dtm.ReleaseCommunication());
    EXPECT_EQ(Enabled(dtm), L"1101111");
}

TEST_F(DocumentsTest, PrintFunctionAsksTheFrameWhichGetsTheCurrentSettings)
{
    auto& dtm = NewDtm();
    // Characters that are special in XML must come through the printed document unchanged.
    dtm.Set({{L"Port", L"<COM&7>"}});
    VARIANT_BOOL taken = VARIANT_FALSE;
    dtm.Dtm()->InvokeFunctionRequest(com::Bstr(L"print"), com::Bstr(FunctionCallDocument(4)), &taken);
    EXPECT_THAT(dtm.Events().Arguments(Call::OnInvokedFunctionFinished, 1), ElementsAre(frame::kTrue));
    const auto calls = dtm.Events().Arguments(Call::OnPrint, 1);
    // Asserted because the argument of this one call is read next: it is the document with which
    // the frame asks for the text to print.
    ASSERT_EQ(calls.size(), 1u);

    const std::wstring document = AskText(dtm, &IDtmDocumentation::GetDocumentation, calls[0]);
    EXPECT_EQ(AttributeValue(document, L"title"), L"Configuration Settings Documentation");
    EXPECT_EQ(AttributeValue(document, L"vendor"), L"Velmora GmbH");
    // Names and values belong together by their place: Port goes with the text set above, the
    // other six with their defaults.
    EXPECT_THAT(AttributeValues(document, L"name", L"DocumentVariable"),
                ElementsAre(L"Port", L"Access Mode", L"Preambles", L"Master", L"Retries", L"Scan Start Address",
                            L"Scan End Address"));
    EXPECT_THAT(AttributeValues(document, L"display"),
                ElementsAre(L"<COM&7>", L"Direct", L"5", L"Primary Master", L"1", L"0", L"63"));
    EXPECT_THAT(AskText(dtm, &IDtmDocumentation::GetDocumentation, FunctionCallDocument(2)), IsEmpty());
}

TEST_F(DocumentsTest, DescribesItselfAsAHartChannelWithAnIconThatExists)
{
    auto& dtm = NewDtm();
    const std::wstring information = dtm.GetInformation();
    const std::filesystem::path icon = AttributeValue(information, L"path", L"DeviceIcon");
    EXPECT_TRUE(icon.is_absolute() && std::filesystem::is_regular_file(icon)) << icon;

    EXPECT_EQ(test::TagOf(dtm), L"HART Communication");
    EXPECT_EQ(AttributeValue(dtm.GetParameters(), L"idref", L"ChannelReference"), L"HART Channel");

    const std::wstring identification =
        AskText(dtm, &IDtmInformation2::GetDeviceIdentificationInformation, information, frame::kHartProtocol);
    EXPECT_THAT(AttributeValues(identification, L"value"), ElementsAre(L"HART", L"5", L"0", L"200", L"11"));
    EXPECT_EQ(AttributeValue(identification, L"protocolSpecificName", L"IdManufacturer"), L"QR&QR");
    // None of the questions above may have caused an error message, even if its answer was right.
    EXPECT_THAT(dtm.Events().Of(Call::OnErrorMessage), IsEmpty());
}

TEST_F(DocumentsTest, RefusesAnotherDeviceType)
{
    const std::wstring other = test::Replaced(NewDtm().GetInformation(), L"HART Communication", L"Another modem");
    auto& dtm = CreateDtm({.deviceType = other});
    // Takes the steps up to InitNew one by one, since InitNew is where the foreign device type
    // must be refused.
    dtm.CreateDataSet();
    dtm.Environment();
    EXPECT_FALSE(dtm.InitNew());
}

TEST_F(DocumentsTest, DiagnosisAnswersOnlyWhileTheCommunicationIsSet)
{
    auto& dtm = NewDtm();
    EXPECT_THAT(AskText(dtm, &IDtmOnlineDiagnosis::GetDeviceStatus), IsEmpty());
    EXPECT_THAT(AskText(dtm, &IDtmOnlineDiagnosis::Compare), IsEmpty());

    ASSERT_TRUE(dtm.SetCommunication());
    EXPECT_EQ(AttributeValue(AskText(dtm, &IDtmOnlineDiagnosis::GetDeviceStatus), L"statusFlag"), L"ok");
    EXPECT_EQ(AttributeValue(AskText(dtm, &IDtmOnlineDiagnosis::Compare), L"statusFlag"), L"noComparableData");
    // Both answers have to come without a single exchange on the line.
    EXPECT_THAT(line.Exchanges(), IsEmpty());
}

TEST_F(DocumentsTest, PassesAControlsErrorOnToTheFrame)
{
    auto& dtm = NewDtm();
    // Both names are served, but only the one in capitals brings a message, so the case of the
    // name matters.
    for (const wchar_t* name : {L"signal_error", L"SIGNAL_ERROR"}) {
        VARIANT_BOOL served = VARIANT_FALSE;
        dtm.DtmAs<IDTMBaseServices>()->SetItem(com::Bstr(name), com::Variant(name), &served);
        EXPECT_TRUE(served);
    }
    EXPECT_THAT(dtm.Events().Arguments(Call::OnErrorMessage, 1), ElementsAre(L"SIGNAL_ERROR"));
}

} // namespace
