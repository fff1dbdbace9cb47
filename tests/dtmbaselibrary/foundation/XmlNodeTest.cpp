#include "dtmbaselibrary/foundation/XmlBuilder.h"
#include "dtmbaselibrary/foundation/XMLComparer.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XmlNodeValueEnumerator.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/foundation/XPath.h"
#include "tests/support/Failure.h"
#include "tests/support/XmlOutline.h"

#include <comdef.h>
#include <gmock/gmock.h>

using test::ErrorOf;
using test::FailureOf;
using test::Outline;
using testing::ElementsAre;

namespace {

constexpr wchar_t kParameters[] = LR"(<?xml version='1.0'?>
<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' xmlns:o='urn:other' id='0'>
  <fdt:Type id='1'>
    <fdt:Category id='2'><fdt:Entry id='3' kind='required'/></fdt:Category>
    <fdt:Category id='4' state='a b' language='7'/>
  </fdt:Type>
  <!-- between -->
  <Device id='5' fdt:tag='PT-1'>
    <Slave id='6' note='Device[0]/fdt:x'/><o:Slave id='7'/><and id='8'/><Master id='9'/>
  </Device>
</FDT>)";

CXmlDocument Load(std::wstring_view xml, const INamespaceManager& namespaces = NoNamespaces())
{
    return GetXMLLoader().LoadFromString(xml, false, namespaces);
}

std::wstring Ids(const CXmlNode& context, std::wstring_view pattern)
{
    std::wstring ids;
    for (const auto& node : context.SelectAll(pattern))
        ids += node.IsElement() ? node.Attribute(L"id") : node.Value();
    return ids;
}

} // namespace

TEST(XmlSelection, PatternsMeanTheSameWithAndWithoutDeclaredPrefixes)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/FDT/Device", L"5"},
        {L"//Slave", L"6"},
        {L"//Type", L""},
        {L"//o:Slave", L"7"},
        {L"//fdt:*", L"1234"},
        {L"//@fdt:tag", L"PT-1"},
        {L"//@tag", L""},
        {L"/FDT/*/@fdt:tag", L"PT-1"},
        {L"//fdt:Type/fdt:Category[0]", L"2"},
        {L"//fdt:Type/fdt:Category[ 1 ]", L"4"},
        {L"//fdt:Type/fdt:Category[2]", L""},
        {L"//fdt:Type/fdt:Category[-1]", L""},
        {L".//fdt:Category[fdt:Entry/@kind='required']", L"2"},
        {L".//fdt:Category[not(fdt:Entry)]", L"4"},
        {L".//fdt:Category[@state='a b' and @language='7']", L"4"},
        {L"(//Master|//fdt:Category/fdt:Entry|//Slave)", L"369"},
        {L"//*[@id='9']/../@id", L"5"},
        {L"//*[@note='Device[0]/fdt:x']", L"6"},
        {L"//Device[and and Master]/and", L"8"},
        {L"//*[@id * 2 = 18]", L"9"},
        {L"//Slave/following-sibling::Master", L"9"},
    };
    for (const auto* namespaces : {&NoNamespaces(), &FdtNamespaces()}) {
        const auto document = Load(kParameters, *namespaces);
        for (const auto& [pattern, ids] : cases)
            EXPECT_EQ(Ids(document, pattern), ids) << pattern;
        EXPECT_EQ(Ids(document.SelectOne(L"//Device"), L"(Master|Slave)"), L"69");
        EXPECT_EQ(Ids(document.SelectOne(L"//Master"), L"//fdt:Entry"), L"3");
    }
    EXPECT_THROW(Load(kParameters).SelectOne(L"//*[@id='it's']"), _com_error);
}

TEST(XmlSelection, ADeclaredPrefixMatchesByNamespace)
{
    CNamespaceManager namespaces(L"para", L"x-schema:DTMParameterSchema.xml");
    namespaces.AddNamespace(L"t", kFdtDataTypesNamespace);
    namespaces.AddNamespace(L"o", L"urn:not-the-one-of-the-document");
    const auto document = Load(kParameters, namespaces);

    EXPECT_EQ(Ids(document, L"//para:Device/@t:tag"), L"PT-1");
    EXPECT_EQ(Ids(document.SelectOne(L"//Device"), L"para:Slave"), L"6");
    EXPECT_EQ(Ids(document, L"//fdt:Entry"), L"3");
    EXPECT_EQ(Ids(document, L"//o:Slave"), L"");

    CXMLUtilities::SetAttributeValue(document, L"//Device", L"t:tag", L"PT-2");
    EXPECT_EQ(Ids(document, L"//Device/@*"), L"5PT-2");
}

TEST(XmlSelection, CreatedNodesAreFoundBeforeAndAfterAReload)
{
    for (const auto* namespaces : {&NoNamespaces(), &FdtNamespaces()}) {
        const auto document = Load(kParameters, *namespaces);
        const auto device = document.SelectOne(L"//Device");
        device.AppendElement(L"fdt:References").AppendElement(L"Plain").SetAttribute(L"id", L"a");
        device.Prepend(document.CreateElement(L"fdt:Bare", L"")).SetAttribute(L"id", L"b");
        document.Root().SetAttribute(L"fdt:modified", L"0").SetAttribute(L"fdt:modified", L"1");
        device.SetAttribute(L"fdt:tag", L"PT-2");

        for (const auto& version : {document, Load(document.Xml(), *namespaces)}) {
            EXPECT_EQ(Ids(version, L"//Device/fdt:References/Plain"), L"a");
            EXPECT_EQ(version.SelectOne(L"//Plain").NamespaceUri(), L"x-schema:DTMParameterSchema.xml");
            EXPECT_EQ(Ids(version, L"//fdt:Bare"), L"b");
            EXPECT_EQ(Ids(version, L"//@fdt:modified|//@fdt:tag"), L"1PT-2");

            version.Root().RemoveAttribute(L"fdt:modified");
            version.SelectOne(L"//Device").RemoveAttribute(L"fdt:tag");
            EXPECT_EQ(Ids(version, L"//@fdt:*"), L"");
        }
    }
}

TEST(XmlSelection, OutsideTextStaysText)
{
    const std::wstring texts[] = {
        L"", L"it's", L"' or '1'='1", L"\"both' kinds\"", L"<a>&amp;&b;]]>", L"\u00E4\u20AC\U0001F600", L" a\tb\nc ",
    };
    const auto document = Load(L"<List/>");
    for (const auto& text : texts) {
        document.Root().AppendElement(L"Made").SetAttribute(L"value", text);
        document.Root().AppendElement(L"Changed").SetAttribute(L"value", L"old").SetAttribute(L"value", text);
    }

    const auto reloaded = Load(document.Xml());
    for (const auto& text : texts)
        EXPECT_THAT(reloaded.SelectValues(L"//@value[.=" + XPathLiteral(text) + L"]"), ElementsAre(text, text));

    document.Root().SetAttribute(L"control", L"a\x01z").SetText(L"<b> & \x1A");
    const auto root = Load(document.Xml()).Root();
    EXPECT_EQ(root.Attribute(L"control"), L"a\uFFFDz");
    EXPECT_EQ(root.Text(), L"<b> & \uFFFD");
}

TEST(XmlNode, AnInnerElementsTextLoadsAlone)
{
    const auto document = Load(kParameters);
    const auto master = document.SelectOne(L"//Master");
    master.SetAttribute(L"fdt:made", L"> xmlns:fdt=");

    const auto device = Load(document.SelectOne(L"//Device").Xml(), FdtNamespaces());
    EXPECT_EQ(device.Root().NamespaceUri(), L"x-schema:DTMParameterSchema.xml");
    EXPECT_EQ(device.SelectOne(L"//o:Slave").NamespaceUri(), L"urn:other");
    EXPECT_EQ(Load(master.Xml()).SelectOne(L"//@fdt:made").NamespaceUri(), kFdtDataTypesNamespace);

    const auto type = document.SelectOne(L"//fdt:Type").Xml();
    EXPECT_EQ(type.find(L"DTMParameterSchema"), std::wstring::npos) << type;
    EXPECT_EQ(Load(Load(type).Root().Xml()).Root().NamespaceUri(), kFdtDataTypesNamespace);
}

TEST(XmlNode, ACloneOutlivesItsDocumentInAnother)
{
    const auto target = Load(L"<Target xmlns='urn:target'><Old/></Target>", FdtNamespaces());
    CXMLUtilities::AppendChildAt(target, L"/Target", Load(kParameters).SelectOne(L"//fdt:Type"), true, true);
    target.Root().Append(Load(kParameters).SelectOne(L"//Device").Clone());

    for (const auto& version : {target, Load(target.Xml(), FdtNamespaces())}) {
        EXPECT_EQ(Ids(version, L"/Target/*[0]//fdt:Entry|//@fdt:tag"), L"3PT-1");
        EXPECT_EQ(version.SelectOne(L"//Slave").NamespaceUri(), L"x-schema:DTMParameterSchema.xml");
    }
}

TEST(XmlUtilities, ReadingReportsWhatIsMissing)
{
    using U = CXMLUtilities;
    const auto document = Load(kParameters);

    EXPECT_EQ(U::GetAttributeValue(document, L"//Device", L"tag", true), L"PT-1");
    EXPECT_EQ(U::GetAttributeValue(document.SelectOne(L"//Device"), L"", L"fdt:tag", true), L"PT-1");
    EXPECT_EQ(U::GetAttributeValue(document, L"//Device", L"none"), L"");
    EXPECT_EQ(U::GetAttributeValue(document, L"//None", L"id"), L"");
    EXPECT_EQ(U::GetNodeValue(document, L"//@none"), L"");

    const auto noNode = FailureOf([&] { U::GetNodeValue(document, L"//@none", true); });
    EXPECT_EQ(noNode.GetErrorCode(), ErrorCode::InvalidXPath);
    EXPECT_EQ(noNode.GetMessageText(), L"//@none");
    const auto noAttribute = FailureOf([&] { U::GetAttributeValue(document, L"//Device", L"none", true); });
    EXPECT_EQ(noAttribute.GetErrorCode(), ErrorCode::MissingXmlAttribute);
    EXPECT_EQ(noAttribute.GetMessageText(), L"none");
    EXPECT_EQ(ErrorOf([&] { U::GetAttributeValue(document, L"//None", L"id", true); }), ErrorCode::InvalidXPath);
    EXPECT_THROW(U::GetNodeValue(document, L"//Device"), _com_error);
}

TEST(XmlUtilities, MissingNodesAreRefusedAndChangeNothing)
{
    using U = CXMLUtilities;
    const auto document = Load(L"<A x='1'/>");
    const auto loose = document.CreateElement(L"B");

    const std::function<void()> invalidArguments[] = {
        [&] { U::GetNodeValue({}, L"."); },
        [&] { U::GetAttributeValue({}, L"", L"x"); },
        [&] { U::SetAttributeValue({}, L"", L"x", L"2"); },
        [&] { U::RemoveXMLAttribute(document, L"x"); },
        [&] { U::RemoveXMLElement(loose); },
        [&] { U::ReplaceXMLElement(document.Root(), {}); },
        [&] { U::ReplaceXMLElement(loose, document.Root()); },
        [&] { U::CloneNode({}, L"B"); },
    };
    for (const auto& call : invalidArguments)
        EXPECT_EQ(ErrorOf(call), ErrorCode::InvalidArgument) << &call - invalidArguments;
    EXPECT_THROW(U::AppendChildAt(document, L"//None", loose, false, false), _com_error);
    EXPECT_THROW(U::InsertChildBefore({}, loose, {}), _com_error);

    U::SetNodeValue({}, L"//@x", L"2");
    U::SetNodeValue(document, L"//@none", L"2");
    U::SetAttributeValue(document, L"//None", L"x", L"2");
    U::RemoveXMLAttribute(document.Root(), L"none");
    EXPECT_EQ(Outline(document.Root()), L"A[x=1]");
}

TEST(XmlUtilities, InsertChildBeforeKeepsPredecessorsAndCommentsAhead)
{
    const std::pair<std::vector<std::wstring_view>, const wchar_t*> cases[] = {
        {{}, L"#comment New A p:B C "},
        {{L"B", L"A"}, L"#comment A p:B New C "},
        {{L"A", L"C"}, L"#comment A New p:B C "},
        {{L"A", L"p:B", L"C"}, L"#comment A p:B C New "},
    };
    for (const auto& [predecessors, expected] : cases) {
        const auto root = Load(L"<R xmlns:p='urn:p'>\n <!--c-->\n <A/>\n <p:B/>\n <C/>\n</R>").Root();
        CXMLUtilities::InsertChildBefore(root, root.CreateElement(L"New"), predecessors);
        std::wstring names;
        for (const auto& child : root.Children())
            names += child.Name() + L" ";
        EXPECT_EQ(names, expected);
    }
}

TEST(XmlUtilities, CloneNodeRenamesAnElementWithAllItHolds)
{
    const auto document =
        Load(L"<R xmlns:p='urn:p'><Old xmlns='urn:d' xmlns:q='urn:q' p:a='1' q:b='&amp;'><p:In c='3'/>text</Old></R>");
    const auto old = document.SelectOne(L"//Old");
    CXMLUtilities::ReplaceXMLElement(old, CXMLUtilities::CloneNode(old, L"New"));

    const auto reloaded = Load(document.Xml());
    EXPECT_EQ(Outline(reloaded.Root()), L"R(New[p:a=1 q:b=&](p:In[c=3]))");
    EXPECT_EQ(reloaded.SelectOne(L"//New").NamespaceUri(), L"urn:d");
    EXPECT_EQ(reloaded.SelectOne(L"//@q:b").NamespaceUri(), L"urn:q");
    EXPECT_EQ(reloaded.Root().Text(), L"text");
    EXPECT_EQ(CXMLUtilities::CloneNode(old, L"").Name(), L"Old");
}

TEST(XmlBuilder, BuildsANamespacedDocument)
{
    CXmlBuilder builder;
    EXPECT_THROW(builder.SetAttribute(L"a", L"1"), _com_error);
    builder.CloseElement();
    builder.AddElementNS(L"FDT", L"urn:root");
    builder.SetAttribute(L"xmlns:fdt", kFdtDataTypesNamespace);
    builder.AddElementNS(L"fdt:Error", kFdtDataTypesNamespace);
    builder.SetAttribute(L"tag", L"a<b");
    builder.CloseElement();
    builder.AddElement(L"Slave");
    builder.SetAttribute(L"fdt:access", L"1");

    const auto document = Load(builder.GetXML());
    EXPECT_EQ(Outline(document.Root()), L"FDT(fdt:Error[tag=a<b] Slave[fdt:access=1])");
    EXPECT_EQ(document.SelectOne(L"//Slave").NamespaceUri(), L"urn:root");
    EXPECT_EQ(document.SelectOne(L"//@fdt:access").NamespaceUri(), kFdtDataTypesNamespace);

    CXmlBuilder continued(document, document.SelectOne(L"//fdt:Error"));
    continued.AddElement(L"Cause");
    EXPECT_TRUE(document.SelectOne(L"/FDT/fdt:Error/Cause"));
}

TEST(XmlNodeValueEnumerator, WalksTheValuesAndStartsAgain)
{
    CXmlNodeValueEnumerator values;
    EXPECT_THROW(values.Reset(), _com_error);
    values.Initialize(kParameters, L"//fdt:Category/@id", false);

    for (int round = 0; round < 2; ++round) {
        std::wstring ids;
        while (values.MoveNext())
            ids += values.GetValue();
        EXPECT_EQ(ids, L"24");
        EXPECT_THROW(values.GetValue(), _com_error);
        values.Reset();
    }
}

TEST(XmlComparer, OnlyAttributeDataCounts)
{
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"<R><B z='3'/><A y='2' x='1'/></R>", true},
        {L"<R xmlns:p='urn:p'>text<A x='1' y='2'/><Empty/><B z='3'/></R>", true},
        {L"<R><A x='1' y='9'/><B z='3'/></R>", false},
        {L"<R><A x='1' y='2'><B z='3'/></A></R>", false},
        {L"<R><A x='1' y='2'/><B z='3'/><B z='3'/></R>", false},
    };
    const auto reference = Load(L"<R><A x='1' y='2'/><B z='3'/></R>");
    for (const auto& [xml, equal] : cases)
        EXPECT_EQ(CXMLComparer::Compare(reference, Load(xml)), equal) << xml;
}
