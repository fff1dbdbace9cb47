#include "dtmbaselibrary/HART/HartXMLExtractor.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/HART/HartNamespace.h"
#include "platform/com/Variant.h"

namespace {

constexpr std::pair<std::wstring_view, std::wstring_view> kPrefixes[] = {
    {L"fdt", kFdtDataTypesNamespace},
    {L"fdthart", kHartNamespace},
    {L"dtmInfo", L"x-schema:DTMInformationSchema.xml"},
    {L"dt", L"urn:schemas-microsoft-com:datatypes"},
    {L"hartident", L"x-schema:FDTHARTIdentSchema.xml"},
    {L"ident", L"x-schema:DTMIdentSchema.xml"},
    {L"appId", L"x-schema:FDTApplicationIdSchema.xml"},
};

} // namespace

CHartXMLExtractor::CHartXMLExtractor()
{
    for (const auto& [prefix, uri] : kPrefixes)
        m_namespaces.AddNamespace(prefix, uri);
}

void CHartXMLExtractor::LoadXML(std::wstring_view request)
{
    RethrowFailures(L"CHartXMLExtractor::LoadXML",
                    [&] { m_document = GetXMLLoader().LoadFromString(request, false, m_namespaces); });
}

const CXmlDocument& CHartXMLExtractor::Document(const wchar_t* caller) const
{
    if (!m_document)
        throw CBaseException(caller, ErrorCode::NotInitialized);
    return m_document;
}

CXmlNode CHartXMLExtractor::GetRoot() const
{
    return Document(L"CHartXMLExtractor::GetRoot").Root();
}

std::wstring CHartXMLExtractor::GetFirstChildName() const
{
    const CXmlNode request = GetNode(L"/*/*", false);
    if (!request)
        throw CBaseException(L"CHartXMLExtractor::GetFirstChildName", ErrorCode::NotInitialized);
    return request.Name();
}

CXmlNode CHartXMLExtractor::GetNode(std::wstring_view xpath, bool mustExist) const
{
    constexpr const wchar_t* kName = L"CHartXMLExtractor::GetNode";
    CXmlNode node = Document(kName).SelectOne(xpath);
    if (!node && mustExist)
        throw CBaseException(kName, ErrorCode::MissingXmlAttribute, xpath);
    return node;
}

std::wstring CHartXMLExtractor::GetByteArray() const
{
    const CXmlNode attribute = GetNode(L"//@byteArray", false);
    return attribute ? attribute.Value() : std::wstring();
}

std::uint8_t CHartXMLExtractor::GetCommandNumber() const
{
    return GetByte(L"//@commandNumber");
}

std::wstring CHartXMLExtractor::GetCommunicationReference() const
{
    return GetNode(L"//@communicationReference", true).Value();
}

std::uint8_t CHartXMLExtractor::GetShortAddress() const
{
    return GetByte(L"//@shortAddress");
}

std::uint8_t CHartXMLExtractor::GetByte(std::wstring_view xpath) const
{
    return com::ChangeType(com::Variant(GetNode(xpath, true).Value()), VT_UI1).bVal;
}
