/*
 * Checks text lookup, string helpers, value conversions, XPath access and registry reading. The
 * string and conversion tests run tables of results and expectations. The others go step by step,
 * so a later expectation can rely on what an earlier line has set or written. The registry test
 * works on the real HKEY_CURRENT_USER and removes its key at the end.
 */
#include "tests/support/FrameworkFixture.h"
#include "uiframework/SystemFunctions.h"
#include "uiframework/TextFunctions.h"
#include "uiframework/ValueConversions.h"
#include "uiframework/XmlFunctions.h"

#include <comdef.h>

namespace {

TEST(TextProviderTest, TheDtmsTextsWinOverTheDefaults)
{
    CTextProvider texts;
    EXPECT_EQ(texts.GetText(L"KEY"), L"##KEY");
    EXPECT_EQ(texts.GetTextById(TextId::Connected), L"Connected");
    EXPECT_EQ(texts.Translate(L"KEY"), L"KEY");

    const auto dtm = com::Make<test::UiDtm>();
    dtm->texts = {{L"KEY", L"Text"}, {L"UI_TEXT_7", L""}};
    texts.SetTextSources(nullptr, dtm);
    EXPECT_EQ(texts.GetText(L"KEY"), L"Text");
    EXPECT_EQ(texts.Translate(L"KEY"), L"Text");
    EXPECT_EQ(texts.Translate(L"No key"), L"No key");
    // An empty text from the DTM counts as found, so the default for this id does not come back.
    EXPECT_EQ(texts.GetTextById(TextId::Communicating), L"");
    EXPECT_EQ(texts.GetTextById(TextId::ValueOutOfRange), L"Numeric value must be within {min} and {max}");
    // Number 12 has neither a DTM text nor a default, so its key comes back behind the ## mark.
    EXPECT_EQ(texts.GetTextById(static_cast<TextId>(12)), L"##UI_TEXT_12");
}

TEST(TextFunctionsTest, CutAndJoin)
{
    const std::pair<std::wstring, const wchar_t*> kCases[] = {
        {text::Trim(L"\t a b\r\n"), L"a b"},
        {text::Trim(L"  "), L""},
        {text::PartBefore(L"6.0,1", L",."), L"6"},
        {text::PartBefore(L"11", L"."), L"11"},
        {text::Middle(L"abcd", 1, 3), L"bcd"},
        {text::Middle(L"abcd", 2, 3), L""},
        {text::ReplaceFirst(L"{a}{a}", L"{a}", L"1"), L"1{a}"},
        {text::Join(L"a", L"b", L"\\"), L"a\\b"},
        {text::Join(L"a\\", L"b", L"\\"), L"a\\b"},
        {text::Join(L"a\\", L"\\b", L"\\"), L"a\\b"},
        {text::Join(L"a", L"b", L""), L"ab"},
    };
    for (const auto& [result, expected] : kCases) {
        EXPECT_EQ(result, expected);
    }
}

// Gives conversions with different results and extra arguments one signature, so that a table can
// hold them as plain function pointers. More carries the trailing arguments: Outcome<TextToULong,
// 16> on 0xff calls TextToULong(input, 16) and returns 255 as text. A std::exception becomes its
// message; another exception passes through. std::to_string writes a bool as 0 or 1 and a double
// with six decimals, hence 25.000000.
template <auto Convert, auto... More>
std::string Outcome(const wchar_t* input)
{
    try {
        return std::to_string(Convert(input, More...));
    } catch (const std::exception& error) {
        return error.what();
    }
}

TEST(ValueConversionsTest, TakeTheWholeTextOrNameTheFault)
{
    constexpr char kEmpty[] = "Input is empty";
    constexpr char kFormat[] = "Input format is not valid";
    constexpr char kRange[] = "Value is out of range";
    // In the last row LeadingNumber ignores what follows the digits and wraps the negative number
    // into 32 unsigned bits: 4294967296 - 5 = 4294967291.
    const struct
    {
        std::string (*convert)(const wchar_t*);
        const wchar_t* input;
        const char* outcome;
    } kCases[] = {
        {Outcome<TextToBool>, L"", "0"},
        {Outcome<TextToBool>, L"TRUE", kFormat},
        {Outcome<TextToLong, 10>, L" 42", "42"},
        {Outcome<TextToLong, 10>, L"42 ", kFormat},
        {Outcome<TextToLong, 10>, L"99999999999", kRange},
        {Outcome<TextToULong, 10>, L" -1", kFormat},
        {Outcome<TextToULong, 16>, L"0xff", "255"},
        {Outcome<TextToULong, 0>, L"010", "8"},
        {Outcome<TextToInt16, 10>, L"-32768", "-32768"},
        {Outcome<TextToInt16, 10>, L"40000", kRange},
        {Outcome<TextToByte, 10>, L"256", kRange},
        {Outcome<TextToDouble>, L"", kEmpty},
        {Outcome<TextToDouble>, L"2.5e1", "25.000000"},
        {Outcome<TextToDouble>, L"2,5", kFormat},
        {Outcome<TextToDouble>, L"1e999", kRange},
        {Outcome<TextToInt64>, L" -9223372036854775808 ", "-9223372036854775808"},
        {Outcome<TextToInt64>, L"9223372036854775808", kFormat},
        {Outcome<TextToInt64>, L"+", kFormat},
        {Outcome<TextToInt64>, L"+-1", kFormat},
        {Outcome<TextToInt64>, L"  ", kEmpty},
        {Outcome<TextToUInt64>, L"+18446744073709551615", "18446744073709551615"},
        {Outcome<TextToUInt64>, L"18446744073709551616", kFormat},
        {Outcome<TextToUInt64>, L" -5", kFormat},
        {Outcome<LeadingNumber>, L"-5x", "4294967291"},
    };
    for (const auto& each : kCases) {
        EXPECT_EQ(each.convert(each.input), each.outcome) << each.input;
    }
    EXPECT_EQ(DoubleToText(2.5, 3), L"2.500");
}

TEST(XmlFunctionsTest, ReadAndWriteAttributes)
{
    const CXmlDocument document = LoadXmlDocumentFromString(L"<A x=''><B y='1'/></A>");
    EXPECT_TRUE(SetXPathAttribute(document, L"//B", L"y", L"2"));
    EXPECT_TRUE(SetXPathAttribute(document.Root(), L".", L"z", L"<3>"));
    EXPECT_FALSE(SetXPathAttribute({}, L".", L"z", L"3"));
    EXPECT_EQ(GetXPathValue(document, L"//@y"), L"2");
    EXPECT_EQ(GetXPathValue(document, L"/A/@z"), L"<3>");
    // The default stands in only for a missing attribute: x exists with an empty value, w does not
    // exist.
    EXPECT_EQ(GetXPathValue(document, L"//@x", L"default"), L"");
    EXPECT_EQ(GetXPathValue(document, L"//@w", L"default"), L"default");
    EXPECT_THROW(GetXPathValue(document, L"//B"), _com_error);
}

TEST(SystemFunctionsTest, ARegistryTextIsWholeOrEmpty)
{
    constexpr wchar_t kKey[] = L"Software\\PlintavoTest";
    // With the terminating null the two values take 255 and 256 characters. The second is expected
    // to read as empty, not as a shortened text.
    for (const size_t length : {254, 255}) {
        const std::wstring value(length, L'v');
        // The size counts bytes and includes the terminator: 254 characters need 255 * 2 = 510.
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Value", REG_SZ, value.c_str(), (length + 1) * sizeof(wchar_t));
        EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kKey, L"Value"), length == 254 ? value : L"");
    }
    RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kKey, L"Value"), L"");
}

} // namespace
