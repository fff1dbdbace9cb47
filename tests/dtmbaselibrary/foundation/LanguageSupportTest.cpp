/*
 * Checks a table of texts by language and the translator that fills placeholders from such a
 * table. The table cases load one language from XML text, from an XML file or from a binary file,
 * each into a table of its own. The translator case works on the table that GetLanguageSupport
 * returns instead, and has to reset it before it ends so that its text does not reach later tests.
 */
#include "dtmbaselibrary/foundation/LanguageSupportImpl.h"

#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "platform/Text.h"
#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// An lcid leads to a code, and the code picks the locale: 1031 gives de. ENGLISH sits in a group
// to show that nested texts are found, and has no German locale.
const std::wstring kTexts = LR"(<nls>
    <languages><language lcid="1033" code="en"/><language lcid="1031" code="de"/></languages>
    <text key="CLOSE"><locale code="en">Close</locale><locale code="de">Schlie&#223;en</locale></text>
    <group><text key="ENGLISH"><locale code="en">Only here</locale></text></group>
    <text><locale code="en">No key</locale></text>
</nls>)";

TEST(LanguageSupport, LoadsOneLanguageAndReplacesOrKeepsTheLast)
{
    CLanguageSupportImpl texts;
    texts.SetLanguageFromString(kTexts, L"1033", false);
    EXPECT_EQ(texts.GetText(L"CLOSE"), L"Close");
    // Keys are case-sensitive, and a missing one comes back behind the default prefix.
    EXPECT_EQ(texts.GetText(L"close"), L"##close");
    // The text without a key must not end up under the empty one.
    EXPECT_FALSE(texts.HasText(L""));

    // With true the old texts stay beneath the new ones: CLOSE turns German, while ENGLISH keeps
    // its English text.
    texts.SetLanguageFromString(kTexts, L"1031", true);
    EXPECT_EQ(texts.GetLanguageId(), L"1031");
    EXPECT_EQ(texts.GetText(L"CLOSE"), L"Schlie\u00DFen");
    EXPECT_EQ(texts.GetText(L"ENGLISH"), L"Only here");

    // With false the old texts go, so ENGLISH is now missing and, without a prefix, comes back as
    // the bare key.
    texts.SetLanguageFromString(kTexts, L"1031", false);
    texts.SetMissingTextPrefix(L"");
    EXPECT_EQ(texts.GetText(L"ENGLISH"), L"ENGLISH");
}

TEST(LanguageSupport, AFailedLoadChangesNothing)
{
    CLanguageSupportImpl texts;
    texts.SetLanguageFromString(kTexts, L"1033", false);

    // The second value would match every lcid if it were pasted between single quotes into a
    // query, so it has to be handled as plain text and refused like 1036.
    for (const std::wstring language : {L"1036", L"' or '1'='1"}) {
        const CBaseException failure = test::FailureOf([&] { texts.SetLanguageFromString(kTexts, language, false); });
        EXPECT_EQ(failure.GetErrorCode(), ErrorCode::LanguageNotSupported);
        EXPECT_EQ(failure.GetMessageText(), language);
    }
    EXPECT_EQ(test::ErrorOf([&] { texts.SetLanguageFromFile(L"C:\\missing.xml", L"1031", false); }),
              ErrorCode::InvalidXmlFormat);
    // The binary loader passes on the Win32 error, where the XML loader reports a bad format.
    EXPECT_EQ(test::ErrorOf([&] { texts.SetLanguageFromBinaryFile(L"C:\\missing.bin", false); }),
              static_cast<ErrorCode>(ERROR_FILE_NOT_FOUND));

    // All these loads asked for replacement, so the old texts may be dropped only once the new
    // ones have been read.
    EXPECT_EQ(texts.GetLanguageId(), L"1033");
    EXPECT_EQ(texts.GetText(L"CLOSE"), L"Close");
}

TEST(LanguageSupport, ReadsAFileAgainOnlyForAnotherLanguage)
{
    const test::TempFolder folder;
    const std::wstring path = folder.Write(L"NLSFile.xml", ToUtf8(kTexts));
    CLanguageSupportImpl texts;
    texts.SetLanguageFromFile(path, L"1033", false);
    // A mark that survives as long as the file is not read again.
    texts.AddText(L"CLOSE", L"changed");

    texts.SetLanguageFromFile(path, L"1033", false);
    EXPECT_EQ(texts.GetText(L"CLOSE"), L"changed");
    texts.SetLanguageFromFile(path, L"1031", false);
    EXPECT_EQ(texts.GetText(L"CLOSE"), L"Schlie\u00DFen");
}

TEST(LanguageSupport, ReadsTheBinaryFormUpToTheFirstRecordThatDoesNotFit)
{
    // Numbers are little-endian, so these four bytes are 0x0407, or 1031. A record is a length in
    // UTF-16 units, the units and a terminator that the length leaves out. The s suffix keeps the
    // zero bytes in the strings.
    const std::string german = "\x07\x04\0\0"s;
    const std::string keyA = "\1\0\0\0A\0\0\0"s;
    const std::string keyB = "\1\0\0\0B\0\0\0"s;
    const std::string text = "\2\0\0\0x\0y\0\0\0"s;
    // A file without a record leaves even the language unset. The length 0xFFFFFFFF would become 0
    // if one were added for the terminator in 32 bits. A text with a zero inside is cut there, but
    // the next record still starts after its full length.
    const struct
    {
        const char* name;
        std::string bytes;
        std::wstring language, a, b;
    } cases[] = {
        {"whole", german + keyA + text + keyB + text, L"1031", L"xy", L"xy"},
        {"only the language", german, L"", L"##A", L"##B"},
        {"no last terminator", german + keyA + text + keyB + text.substr(0, 8), L"1031", L"xy", L"##B"},
        {"length that wraps round", german + keyA + text + keyB + "\xFF\xFF\xFF\xFFx\0\0\0"s, L"1031", L"xy", L"##B"},
        {"zero inside a text", german + keyA + "\3\0\0\0x\0\0\0y\0\0\0"s + keyB + text, L"1031", L"x", L"xy"},
    };

    const test::TempFolder folder;
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        CLanguageSupportImpl texts;
        texts.SetLanguageFromBinaryFile(folder.Write(L"NLSFile.bin", expected.bytes), false);
        EXPECT_EQ(texts.GetLanguageId(), expected.language);
        EXPECT_EQ(texts.GetText(L"A"), expected.a);
        EXPECT_EQ(texts.GetText(L"B"), expected.b);
    }
}

TEST(Translator, ReplacesPlaceholdersThroughoutTheDocument)
{
    GetLanguageSupport()->AddText(L"KEY", L"a & b");
    const CXmlDocument document = GetXMLLoader().LoadFromString(
        L"<r xmlns:fdt='urn:fdt' fdt:label='{KEY}'><e a='{NONE}' b='{}' c='{' d='}' e='x{KEY}'/></r>", false);
    const CXmlNode inner = document.SelectOne(L"//e");

    // The inner element is handed over, yet the attribute of the root is translated too.
    CTranslator::TranslateAttributeValues(inner);
    ResetLanguageTexts();

    EXPECT_EQ(document.Root().Attribute(L"fdt:label"), L"a & b");
    // A value is replaced when braces enclose all of it. Empty braces ask for the empty key and
    // give the bare prefix.
    EXPECT_EQ(inner.SelectValues(L"@*"), (std::vector<std::wstring>{L"##NONE", L"##", L"{", L"}", L"x{KEY}"}));
    EXPECT_EQ(test::ErrorOf([] { CTranslator::TranslateAttributeValues({}); }), ErrorCode::InvalidArgument);
}

// The fallback differs by type: empty for a communication error, observer for a user level. Names
// are compared with their case, so PlanningEngineer falls back as well.
TEST(Translator, UnknownValuesAndTextsHaveTheirFallbacks)
{
    EXPECT_EQ(CTranslator::CommunicationErrorToString(CommunicationError{11}), L"sequenceTimeExpired");
    EXPECT_EQ(CTranslator::CommunicationErrorToString(CommunicationError{0}), L"");
    EXPECT_EQ(CTranslator::FunctionGroupToString(FunctionGroup{16}), L"fdtNetworkManagement");
    EXPECT_EQ(CTranslator::DocumentClassificationToString(DocumentClassification::None), L"");
    EXPECT_EQ(CTranslator::UserLevelToString(UserLevel{7}), L"observer");
    EXPECT_EQ(CTranslator::ApplicationIdToString(ApplicationId{9}), L"notSupported");

    EXPECT_EQ(CTranslator::StringToUserLevel(L"planningEngineer"), UserLevel{3});
    EXPECT_EQ(CTranslator::StringToUserLevel(L"PlanningEngineer"), UserLevel::Observer);
    EXPECT_EQ(CTranslator::StringToAddressOption(L"openGUI"), AddressOption{2});
    EXPECT_EQ(CTranslator::StringToAddressOption(L"other"), AddressOption::None);
}

} // namespace
