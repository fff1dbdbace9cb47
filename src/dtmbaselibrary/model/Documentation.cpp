#include "dtmbaselibrary/model/Documentation.h"

#include "dtmbaselibrary/foundation/XMLLoader.h"

namespace {

constexpr std::wstring_view kTemplate =
    L"<?xml version='1.0'?>\t\t"
    L"<FDT xmlns='x-schema:DTMDocumentationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
    L"xmlns:dtmInfo='x-schema:DTMInformationSchema.xml' title=''>\t\t"
    L"<fdt:VersionInformation name='' vendor='' version='' date=''/>\t\t"
    L"<DocumentVariables fdt:name=''>\t\t"
    L"</DocumentVariables>\t\t"
    L"</FDT>";

} // namespace

void CDocumentation::Create(std::wstring_view title, std::wstring_view name, std::wstring_view vendor,
                            std::wstring_view version, std::wstring_view date, std::wstring_view variablesName)
{
    m_document = GetXMLLoader().LoadFromString(kTemplate, true);
    m_document.Root().SetAttribute(L"title", title);

    const auto information = m_document.SelectOne(L"/FDT/fdt:VersionInformation");
    information.SetAttribute(L"name", name).SetAttribute(L"vendor", vendor);
    information.SetAttribute(L"version", version).SetAttribute(L"date", date);

    m_variables = m_document.SelectOne(L"/FDT/DocumentVariables").SetAttribute(L"fdt:name", variablesName);
}

std::wstring CDocumentation::GetXML() const
{
    return m_document ? m_document.Xml() : std::wstring();
}
