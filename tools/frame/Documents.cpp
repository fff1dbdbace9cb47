/*
 * Writes FDT documents by joining strings and reads attributes back through MSXML. The builders
 * work from the inside out: attributes and child elements become text, Element wraps them, and
 * Document adds the XML declaration, the FDT root and the schema namespaces. Values are escaped as
 * they become attributes, while element content is inserted as finished markup. Reading goes the
 * other way: the text is parsed without its schemas, and an XPath query collects attributes by
 * local name, so the prefix a sender chose does not matter. No state is kept between calls.
 */
#include "tools/frame/Documents.h"

#include "platform/com/Bstr.h"
#include "platform/com/MsxmlIds.h"
#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"
#include "platform/Text.h"

#include <stdexcept>

namespace frame {
namespace {

// The leading space lets attributes be joined to each other and to an element name without a
// separator: major and 1 give " major='1'". Only the value is escaped, so the name must already be
// valid XML.
std::wstring Attribute(std::wstring_view name, std::wstring_view value)
{
    return L' ' + std::wstring(name) + L"='" + EscapeXml(value) + L'\'';
}

std::wstring Attribute(std::wstring_view name, int value)
{
    return Attribute(name, std::to_wstring(value));
}

// The content goes in unescaped, so it must be markup from another Element call, not plain text.
// Empty content gives a self-closing element: with no attributes either, ScanMode becomes
// "<ScanMode/>".
std::wstring Element(const std::wstring& name, const std::wstring& attributes, const std::wstring& content = {})
{
    return L'<' + name + attributes + (content.empty() ? L"/>" : L'>' + content + L"</" + name + L'>');
}

// An empty prefix declares the default namespace. The prefix fdt with the schema FDTDataTypes
// gives " xmlns:fdt='x-schema:FDTDataTypesSchema.xml'"; x-schema: is the form by which MSXML finds
// an XDR schema.
std::wstring Namespace(const std::wstring& prefix, const std::wstring& schema)
{
    return Attribute(prefix.empty() ? L"xmlns" : L"xmlns:" + prefix, L"x-schema:" + schema + L"Schema.xml");
}

// The root declares the default namespace and fdt for each document, so content may use the fdt
// prefix freely. A further prefix has to be declared through the attributes argument.
std::wstring Document(const std::wstring& schema, const std::wstring& content, const std::wstring& attributes = {})
{
    return L"<?xml version='1.0'?>" +
           Element(L"FDT", Namespace({}, schema) + Namespace(L"fdt", L"FDTDataTypes") + attributes, content);
}

// For requests on an existing connection, which name it by its communication reference. Extra
// attributes are written before the reference.
std::wstring HartRequest(const std::wstring& request, std::wstring_view reference, const std::wstring& attributes = {},
                         const std::wstring& content = {})
{
    return Document(L"FDTHARTCommunication",
                    Element(request, attributes + Attribute(L"communicationReference", reference), content));
}

std::wstring ScanRequest(const std::wstring& content)
{
    return Document(L"DTMScanRequest", Element(L"ScanRequest", Attribute(L"fdt:busCategory", kHartProtocol), content));
}

// Gives a document ready for XPath queries, or throws when the text is not well-formed.
com::Ptr<IXMLDOMDocument2> Parse(std::wstring_view xml)
{
    const auto document = com::CreateInstance<IXMLDOMDocument2>(L"Msxml2.DOMDocument.3.0");
    // The documents name x-schema: files that need not be at hand. With validation and external
    // resolution off, parsing depends on the text alone, and a document that breaks its schema
    // still loads.
    com::Check(document->put_validateOnParse(VARIANT_FALSE));
    com::Check(document->put_resolveExternals(VARIANT_FALSE));
    // MSXML 3.0 starts with the older XSLPattern language, which lacks the local-name() function
    // that AnyPrefix relies on.
    com::Check(document->setProperty(com::Bstr(L"SelectionLanguage"), com::Variant(L"XPath")));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // Malformed text makes loadXML return S_FALSE, which is a success code, so a check for failure
    // codes alone would let it through.
    if (document->loadXML(com::Bstr(xml), &loaded) != S_OK || !loaded)
        throw std::runtime_error("Not an XML document: " + ToUtf8(xml));
    return document;
}

// In XPath 1.0 a plain name matches only nodes in no namespace, and these documents have a default
// namespace, so the test is on the local name. The name is put between apostrophes as it stands
// and must not contain one.
std::wstring AnyPrefix(std::wstring_view name)
{
    return name.empty() ? L"*" : L"*[local-name()='" + std::wstring(name) + L"']";
}

} // namespace

std::wstring VersionDocument(Version version)
{
    // Fdt121 is written as 1.2.1; another version is written as 1.2.0.
    const int release = version == Version::Fdt121 ? 1 : 0;
    return Document(L"DTMInformation", Element(L"FDTVersion", Attribute(L"major", 1) + Attribute(L"minor", 2) +
                                                                  Attribute(L"release", release)));
}

// Only the user level varies; the project and user names are fixed.
std::wstring UserInformationDocument(std::wstring_view userLevel)
{
    return Document(L"FDTUserInformation", Element(L"FDTUserInformation", Attribute(L"projectName", L"Project") +
                                                                              Attribute(L"userName", L"User") +
                                                                              Attribute(L"userLevel", userLevel)));
}

// The phase is an attribute of the root itself, so the root has no content and closes itself.
std::wstring OperationPhaseDocument(std::wstring_view phase)
{
    return Document(L"FDTOperationPhase", {}, Attribute(L"operationPhase", phase));
}

std::wstring FunctionCallDocument(int functionId)
{
    // The attribute functionId carries the func prefix, which the root does not declare by
    // default; without the extra namespace the document would not parse.
    return Document(L"DTMFunctionCall", Element(L"FDTFunctionCall", Attribute(L"func:functionId", functionId)),
                    Namespace(L"func", L"DTMFunctions"));
}

std::wstring ChildListDocument(const std::vector<std::wstring>& systemTags)
{
    // An empty list of tags leaves this empty, and the document then holds a self-closed
    // DtmSystemTagList.
    std::wstring children;
    for (const std::wstring& systemTag : systemTags)
        children += Element(L"DtmSystemTag", Attribute(L"systemTag", systemTag));
    return Document(L"DTMSystemTagList", Element(L"DtmSystemTagList", {}, children));
}

// DeviceDtm reads its tag and address back from a document of this shape: fdt:tag must stay on
// DtmDevice, because Tag() looks at that element alone, and Address() takes the first slaveAddress
// anywhere.
std::wstring ParameterDocument(const DeviceDescription& device)
{
    const std::wstring version =
        Element(L"fdt:VersionInformation", Attribute(L"name", device.name) + Attribute(L"vendor", device.vendor));
    const std::wstring category =
        Element(L"fdt:BusCategory", Attribute(L"busCategory", device.protocol),
                Element(L"fdt:CommunicationTypeEntry", Attribute(L"communicationType", device.communicationType)));
    const std::wstring busInformation =
        Element(L"BusInformation", {}, Element(L"SlaveAddress", Attribute(L"slaveAddress", device.address)));

    return Document(L"DTMParameter",
                    Element(L"fdt:DtmDeviceType", {}, version + Element(L"fdt:BusCategories", {}, category)) +
                        Element(L"DtmDevice", Attribute(L"fdt:tag", device.tag), busInformation),
                    Attribute(L"fdt:storageState", L"persistent") + Attribute(L"fdt:dataSetState", L"default"));
}

std::wstring ScanRequestDocument()
{
    return ScanRequest(Element(L"ScanMode", Attribute(L"scanMode", L"allAddresses")));
}

// Both ends are written as given, without a check of their order or range.
std::wstring ScanRequestDocument(int firstAddress, int lastAddress)
{
    return ScanRequest(Element(L"BusAddressRange",
                               Attribute(L"busAddressBegin", firstAddress) + Attribute(L"busAddressEnd", lastAddress)));
}

// This does not go through HartRequest, because there is no communication reference to name before
// the connection exists.
std::wstring ConnectRequestDocument(int address)
{
    return Document(L"FDTHARTCommunication", Element(L"ConnectRequest", Attribute(L"fdt:tag", L""),
                                                     Element(L"ShortAddress", Attribute(L"shortAddress", address))));
}

std::wstring DisconnectRequestDocument(std::wstring_view reference)
{
    return HartRequest(L"DisconnectRequest", reference);
}

// Without data the CommunicationData element is left out altogether, rather than written with an
// empty byteArray. The hex text is passed on unchecked.
std::wstring DataExchangeRequestDocument(std::wstring_view reference, int command, std::wstring_view hexData)
{
    return HartRequest(L"DataExchangeRequest", reference, Attribute(L"commandNumber", command),
                       hexData.empty() ? L"" : Element(L"fdt:CommunicationData", Attribute(L"byteArray", hexData)));
}

std::wstring SubscribeRequestDocument(std::wstring_view reference)
{
    return HartRequest(L"SubscribeRequest", reference);
}

std::wstring UnsubscribeRequestDocument(std::wstring_view reference)
{
    return HartRequest(L"UnsubscribeRequest", reference);
}

std::vector<std::wstring> AttributeValues(std::wstring_view xml, std::wstring_view name, std::wstring_view element)
{
    const com::Ptr<IXMLDOMDocument2> document = Parse(xml);
    com::Ptr<IXMLDOMNodeList> attributes;
    com::Check(
        document->selectNodes(com::Bstr(L"//" + AnyPrefix(element) + L"/@" + AnyPrefix(name)), attributes.Put()));

    std::vector<std::wstring> values;
    // At the end of the list nextNode returns S_FALSE, again a success code, so the loop must
    // compare with S_OK. No match gives an empty vector.
    for (com::Ptr<IXMLDOMNode> attribute; attributes->nextNode(attribute.Put()) == S_OK;) {
        com::Variant value;
        com::Check(attribute->get_nodeValue(value.Put()));
        values.push_back(com::ToString(value));
    }
    return values;
}

// A missing attribute and one with an empty value give the same result; a caller who must tell
// them apart needs AttributeValues.
std::wstring AttributeValue(std::wstring_view xml, std::wstring_view name, std::wstring_view element)
{
    const std::vector<std::wstring> values = AttributeValues(xml, name, element);
    return values.empty() ? std::wstring() : values.front();
}

} // namespace frame
