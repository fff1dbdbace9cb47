#include "dtmbaselibrary/foundation/Msxml.h"
#include "dtmbaselibrary/foundation/XMLLoaderImpl.h"
#include "platform/com/Bstr.h"
#include "platform/Text.h"
#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RefusingXmlLoader.h"
#include "tests/support/TempFolder.h"

#include <comdef.h>
#include <gmock/gmock.h>

using test::ErrorOf;
using test::FailureOf;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAre;

namespace {

constexpr char kSchema[] = "<Schema xmlns='urn:schemas-microsoft-com:xml-data'><ElementType name='A'/></Schema>";

std::string Utf16(std::wstring_view text, bool bigEndian)
{
    std::string bytes;
    for (const wchar_t unit : L"\uFEFF" + std::wstring(text)) {
        bytes += static_cast<char>(bigEndian ? unit >> 8 : unit);
        bytes += static_cast<char>(bigEndian ? unit : unit >> 8);
    }
    return bytes;
}

class XmlLoader : public testing::Test
{
protected:
    std::vector<std::wstring> CachedSchemas()
    {
        const auto cache = m_loader.GetSchemaCache();
        LONG count = 0;
        com::Check(cache->get_length(&count));
        std::vector<std::wstring> uris;
        for (LONG i = 0; i < count; ++i) {
            com::Bstr uri;
            com::Check(cache->get_namespaceURI(i, uri.Put()));
            uris.push_back(uri.ToString());
        }
        return uris;
    }

    CXMLLoaderImpl m_loader;
    test::TempFolder m_folder;
    LogCapture m_log;
};

} // namespace

TEST_F(XmlLoader, TextSurvivesWhateverEncodingIsDeclared)
{
    const std::wstring value = L"\u00E4\u20AC";
    const auto document = [&](const std::wstring& encoding) {
        return L"<?xml version='1.0' encoding='" + encoding + L"'?>\r\n<A v='" + value + L"'/>";
    };
    const auto expectValue = [&](const CXmlDocument& loaded) {
        EXPECT_EQ(loaded.SelectValue(L"//@v"), value);
        EXPECT_EQ(m_loader.LoadFromString(loaded.Xml(), false).SelectValue(L"//@v"), value);
    };

    for (const auto* encoding : {L"UTF-8", L"utf-16", L"ISO-8859-1", L"windows-1252"}) {
        SCOPED_TRACE(ToUtf8(encoding));
        expectValue(m_loader.LoadFromString(document(encoding), false));
    }
    expectValue(m_loader.LoadFromFile(m_folder.Write(L"a #1 50%.xml", ToUtf8(document(L"UTF-8"))), false));
    expectValue(m_loader.LoadFromFile(m_folder.Write(L"\u00E4.xml", Utf16(document(L"UTF-16"), false)), false));
}

TEST_F(XmlLoader, WhatDoesNotParseIsAnInvalidFormat)
{
    for (const auto* xml : {L"", L"text", L"<A>", L"<A></B>", L"<A/><B/>", L"<A x='1' x='2'/>", L"<A>&none;</A>"}) {
        SCOPED_TRACE(ToUtf8(xml));
        const auto failure = FailureOf([&] { m_loader.LoadFromString(xml, false); });
        EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidXmlFormat);
        EXPECT_THAT(ToUtf8(failure.GetMessageText()),
                    AllOf(StartsWith("Error #: "), HasSubstr("\n Line #: "), HasSubstr("\n Position in File #: ")));
        EXPECT_EQ(m_loader.GetLastErrorText(), failure.GetMessageText());
        EXPECT_FALSE(CXmlDocument::TryFromString(xml));
    }
    EXPECT_EQ(ErrorOf([&] { m_loader.LoadFromFile(m_folder.Path(L"none.xml"), false); }), ErrorCode::InvalidXmlFormat);
    EXPECT_FALSE(CXmlDocument::TryFromFile(m_folder.Path(L"none.xml")));
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(XmlLoader, ADocumentTypeIsRefusedBeforeItIsParsed)
{
    const std::wstring body = L"<!DOCTYPE A [<!ENTITY e 'x'>]><A>&e;</A>";
    const auto expectRefusal = [&](auto load) {
        const auto failure = FailureOf(load);
        EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidXmlFormat);
        EXPECT_THAT(ToUtf8(failure.GetMessageText()), HasSubstr("document type"));
    };

    for (const std::wstring prolog : {L"", L"<?xml version='1.0'?>\r\n", L"<!--><A>--> <?p <A> ?>"}) {
        const auto xml = prolog + body;
        SCOPED_TRACE(ToUtf8(xml));
        expectRefusal([&] { m_loader.LoadFromString(xml, true); });
        EXPECT_FALSE(CXmlDocument::TryFromString(xml));
        for (const auto& bytes : {ToUtf8(xml), "\xEF\xBB\xBF" + ToUtf8(xml), Utf16(xml, false), Utf16(xml, true)})
            expectRefusal([&] { m_loader.LoadFromFile(m_folder.Write(L"a.xml", bytes), false); });
    }
    EXPECT_TRUE(m_loader.LoadFromString(L"<!-- <!DOCTYPE A> --><A><![CDATA[<!DOCTYPE html>]]></A>", false));
}

TEST_F(XmlLoader, IsValidLogsWhatValidateThrows)
{
    const test::RefusingXmlLoader refusing(L"<New");
    const std::wstring reason = L"XML validation at -->here<-- failed!\nrefused by the schema";

    EXPECT_TRUE(GetXMLLoader().IsValid(L"here", L"<Old/>"));
    EXPECT_TRUE(GetXMLLoader().IsValid(L"here", L"<New/>", false));
    const auto failure = FailureOf([&] { GetXMLLoader().Validate(L"here", L"<New/>"); });
    EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(failure.GetMessageText(), reason);
    EXPECT_TRUE(m_log.Entries().empty());

    EXPECT_FALSE(GetXMLLoader().IsValid(L"here", L"<New/>"));
    ASSERT_EQ(m_log.Warnings().size(), 1u);
    EXPECT_EQ(m_log.Warnings()[0].message, L"Invalid XML format");
    EXPECT_TRUE(m_log.Contains(L"XML validation at -->here<-- failed!"));
}

TEST_F(XmlLoader, ValidationWarnsUntilThereIsASchemaCache)
{
    const auto loadResolvesSchemas = [&] {
        const auto document = m_loader.LoadFromString(L"<A xmlns='x-schema:A.xml'/>", true);
        VARIANT_BOOL resolves = VARIANT_FALSE;
        com::Check(com::Query<IXMLDOMDocument>(document.Get())->get_resolveExternals(&resolves));
        return resolves != VARIANT_FALSE;
    };
    EXPECT_FALSE(loadResolvesSchemas());
    ASSERT_EQ(m_log.Warnings().size(), 1u);
    EXPECT_EQ(m_log.Warnings()[0].message, L"XML validation not possible. Schema cache is not available yet!");

    m_folder.Write(L"A.xml", kSchema);
    EXPECT_TRUE(m_loader.AddSchemaFiles(m_folder.Path(), {L"A.xml"}));
    EXPECT_TRUE(loadResolvesSchemas());
    EXPECT_EQ(m_log.Warnings().size(), 1u);

    CXMLLoaderImpl other;
    other.SetSchemaCache(m_loader.GetSchemaCache().Get());
    m_loader.ClearSchemaCache();
    EXPECT_FALSE(m_loader.GetSchemaCache());
    EXPECT_FALSE(other.AddSchemaFiles(m_folder.Path(), {L"A.xml"}));
}

TEST_F(XmlLoader, AFolderGivesItsSchemasByFileNameAndABadOneIsOnlyLogged)
{
    EXPECT_FALSE(m_loader.AddSchemasOfFolder(m_folder.Path(L"none"), true));
    EXPECT_TRUE(CachedSchemas().empty());

    std::filesystem::create_directory(m_folder.Path(L"sub"));
    for (const auto* name : {L"A.xml", L"Z.XML", L".hidden.xml", L"notes.txt", L"sub\\C.xml"})
        m_folder.Write(name, kSchema);
    m_folder.Write(L"sub\\A.xml", "never read");
    EXPECT_TRUE(m_loader.AddSchemasOfFolder(m_folder.Path(), false));
    EXPECT_THAT(CachedSchemas(), UnorderedElementsAre(L"x-schema:A.xml", L"x-schema:Z.XML"));

    const auto broken = m_folder.Write(L"Broken.xml", "<Schema");
    EXPECT_TRUE(m_loader.AddSchemasOfFolder(m_folder.Path(), true));
    EXPECT_THAT(CachedSchemas(), UnorderedElementsAre(L"x-schema:A.xml", L"x-schema:Z.XML", L"x-schema:C.xml"));
    EXPECT_TRUE(m_log.Contains(L"CXMLLoaderImpl::AddSchema"));
    EXPECT_TRUE(m_log.Contains(broken));
    EXPECT_FALSE(m_log.Contains(L"sub\\A.xml"));

    EXPECT_FALSE(m_loader.AddSchemasOfFolder(m_folder.Path(), true));
}

TEST_F(XmlLoader, CheckNamespaceWantsOneOfTheDocument)
{
    const auto document = m_loader.LoadFromString(L"<A xmlns='x-schema:A.xml'><p:B xmlns:p='urn:p'/></A>", false);
    m_loader.CheckNamespace(document, L"x-schema:A.xml");
    m_loader.CheckNamespace(document, L"urn:p");

    const auto failure = FailureOf([&] { m_loader.CheckNamespace(document, L"x-schema:B.xml"); });
    EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(failure.GetMessageText(), L"x-schema:B.xml");
    EXPECT_THROW(m_loader.CheckNamespace(m_loader.LoadFromString(L"<A/>", false), L"urn:p"), CBaseException);
    EXPECT_THROW(m_loader.CheckNamespace({}, L"urn:p"), _com_error);
}
