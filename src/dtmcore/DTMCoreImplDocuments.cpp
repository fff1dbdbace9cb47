// The documents in which the DTM describes itself, its settings, its item and its device.

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/model/DeviceType.h"
#include "dtmbaselibrary/model/Documentation.h"
#include "dtmbaselibrary/model/DTMInformationDocument.h"
#include "dtmcore/DataFiles.h"
#include "dtmcore/DTMCoreImpl.h"
#include "dtmcore/Functions.h"
#include "dtmcore/jobs/HartModem.h"
#include "platform/com/Bstr.h"

namespace {

// Fixed text, the same for every device type passed in. It is XML, so an ampersand in a value has
// to be written as an entity or the document would not parse.
constexpr wchar_t kIdentification[] =
    L"<?xml version='1.0'?>\n"
    L"<FDT xmlns='x-schema:DTMDeviceTypeIdentSchema.xml' xmlns:ident='x-schema:DTMIdentSchema.xml' "
    L"xmlns:fdt='xschema:FDTDataTypesSchema.xml'>\n"
    L"\t<DeviceIdentifications>\n"
    L"\t\t<DeviceIdentification ident:idDTMSupportLevel='genericSupport' xmlns:ident='x-schema:DTMIdentSchema.xml'>\n"
    L"\t\t\t<IdBusProtocol ident:value='HART' ident:protocolSpecificName='HART'/>\n"
    L"\t\t\t<IdBusProtocolVersion ident:value='5' ident:protocolSpecificName='HART Revision'/>\n"
    L"\t\t\t<IdManufacturer ident:value='0' ident:protocolSpecificName='QR&amp;QR'/>\n"
    L"\t\t\t<IdTypeID ident:value='200' ident:protocolSpecificName='HART COMM DEVICE'/>\n"
    L"\t\t\t<IdSoftwareRevision ident:value='11' ident:protocolSpecificName='Vastrel'/>\n"
    L"\t\t\t<IdHardwareRevision ident:protocolSpecificName='Hardware Revision'/>\n"
    L"\t\t</DeviceIdentification>\n"
    L"\t</DeviceIdentifications>\n"
    L"</FDT>";

// A modem has neither a status nor data of its own.
constexpr wchar_t kDeviceStatus[] =
    L"<?xml version='1.0'?>\n"
    L"<FDT xmlns='x-schema:DTMDeviceStatusSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>\n"
    L"<DtmDeviceStatus fdt:statusFlag='ok'/>\n"
    L"</FDT>";

// Tells the frame that there is nothing to compare, without asking a device.
constexpr wchar_t kComparison[] =
    L"<?xml version='1.0'?>\n"
    L"<FDT xmlns='x-schema:DTMOnlineCompareSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>\n"
    L"\t<CompareResult statusFlag='noComparableData'/>\n"
    L"</FDT>";

// An element made through the DOM does not take over its parent's namespace, so
// AddDocumentVariable names it for each new one.
constexpr wchar_t kDocumentationNamespace[] = L"x-schema:DTMDocumentationSchema.xml";

struct DocumentedSetting
{
    // Key under which CSettings holds the value that is printed.
    const wchar_t* settingKey;
    // Key of the label in the language texts, so the printed name follows the language in use.
    const wchar_t* textKey;
};

// The order here is the order in the printed document, because the rows are appended one after the
// other. Another setting needs a row here and a text under its key.
constexpr DocumentedSetting kDocumentedSettings[] = {
    {HartSetting::kPort, L"PORT"},
    {HartSetting::kAccessMode, L"ACCESS_MODE"},
    {HartSetting::kPreambles, L"PREAMBLES"},
    {HartSetting::kMaster, L"MASTER"},
    {HartSetting::kRetries, L"RETRIES"},
    {HartSetting::kScanStartAddress, L"SCAN_START_ADDRESS"},
    {HartSetting::kScanEndAddress, L"SCAN_END_ADDRESS"},
};

// The file cannot know where it is installed, and the frame needs the icon's full path.
std::wstring ReadInformation(const std::wstring& path)
{
    // The prefix resolves only because FdtNamespaces() is given to the loader below.
    constexpr std::wstring_view kIcon = L"//fdt:DeviceIcon";
    const CXmlNode root = GetXMLLoader().LoadFromFile(path, false, FdtNamespaces()).SelectOne(L"//FDT");
    const std::wstring icon = CXMLUtilities::GetAttributeValue(root, kIcon, L"path");
    // Changes only the document in memory. An icon path such as "modem.ico" is replaced by what
    // DataFile::PathOf makes of it, and the file on disk keeps the short form.
    CXMLUtilities::SetAttributeValue(root, kIcon, L"path", DataFile::PathOf(icon));
    return root.Xml();
}

} // namespace

void CDTMCoreImpl::Callback_GetDTMInformation(CDTMInformationDocument& document)
{
    const std::wstring path = DataFile::PathOf(DataFile::kInformation);
    // RequireFile has told the frame already, so a missing file ends the call without an exception
    // and leaves the document as it came.
    if (!RequireFile(path))
        return;
    // CatchFailure hands the exception back as a value, which leaves room to tell the user first
    // and then throw it on to the caller.
    const CBaseException failure = CatchFailure(L"CDTMCoreImpl::Callback_GetDTMInformation",
                                                [&] { document.LoadTemplate(ReadInformation(path)); });
    if (failure.IsLogRequired()) {
        SignalError(L"Failed to load the DTM information");
        throw failure;
    }
}

std::wstring CDTMCoreImpl::Callback_GetDeviceIdentification(CDeviceType&, const std::wstring&)
{
    return kIdentification;
}

void CDTMCoreImpl::Callback_GetDocumentation(long functionId, ApplicationId, CDocumentation& documentation)
{
    if (functionId != static_cast<long>(FunctionId::Print))
        return;

    // The title data of the printout comes from the DTM's own information file, read afresh for
    // each printout. Index 0 is the first device type in it.
    const auto information = CreateDTMInformationDocument();
    Callback_GetDTMInformation(Required(information.get()));
    CDeviceType type;
    information->GetDeviceType(0, type);

    // Has to come before the loop: AddDocumentVariable looks for the DocumentVariables element in
    // this document and adds nothing if there is none.
    documentation.Create(L"Configuration Settings Documentation", L"Configuration Settings Documentation Version",
                         type.GetVerInfo_Vendor(), type.GetVerInfo_Version(), type.GetVerInfo_Date(true),
                         L"ConfigurationSettings");
    for (const auto& [settingKey, textKey] : kDocumentedSettings)
        AddDocumentVariable(documentation.GetDocument(), settingKey, textKey);
}

bool CDTMCoreImpl::AddDocumentVariable(const CXmlDocument& documentation, const wchar_t* settingKey,
                                       const wchar_t* textKey)
{
    const CXmlNode variables = documentation ? documentation.SelectOne(L"//FDT/DocumentVariables") : CXmlNode();
    if (!variables)
        return false;
    // Append gives back the new element, and the attributes are set on that. With the port at
    // "COM3", the entry has the text for PORT as its name and "COM3" as its display. A setting
    // without a value is still listed, with an empty display.
    variables.Append(variables.CreateElement(L"DocumentVariable", kDocumentationNamespace))
        .SetAttribute(L"fdt:name", GetNLSText(textKey))
        .SetAttribute(L"fdt:display", m_settings.GetValue(settingKey).value_or(L""));
    return true;
}

// A traced FDT method that answers S_OK with the work's text, or with the empty text after a failure.
template <class Work>
HRESULT CDTMCoreImpl::Answer(const Location& location, BSTR* result, Work&& work)
{
    // Traced before the pointer is checked, so a call with a null result leaves its mark too. The
    // template's body is visible only in this file; using it from another source file would fail
    // to link.
    LogLibraryTrace(Tag(), location);
    if (!result)
        return E_POINTER;
    // The lambda names std::wstring as its result so that work returning a constant array, as
    // _Compare does, and work returning a string both fit.
    return com::ReturnText(result, LogFailuresOr({}, location, Tag(), [&]() -> std::wstring { return work(); }));
}

HRESULT CDTMCoreImpl::_GetItemList(BSTR* items)
{
    // The item methods leave the content to m_items, which shares m_tag with this object.
    return Answer(L"CDTMCoreImpl::_GetItemList", items, [&] { return m_items.GetItemList(); });
}

HRESULT CDTMCoreImpl::_Read(BSTR selection, BSTR* items)
{
    return Answer(L"CDTMCoreImpl::_Read", items, [&] { return m_items.ReadItems(com::View(selection)); });
}

HRESULT CDTMCoreImpl::_Write(BSTR items, BSTR* written)
{
    return Answer(L"CDTMCoreImpl::_Write", written, [&] { return m_items.Write(com::View(items)); });
}

HRESULT CDTMCoreImpl::_Compare(BSTR* comparison)
{
    return Answer(L"CDTMCoreImpl::_Compare", comparison, [&] {
        // Checked inside the work, so a call at the wrong time is logged by Answer and reaches the
        // caller as S_OK with an empty text.
        VerifyCondition(CallCondition::DtmOnlineDiagnosis);
        return kComparison;
    });
}

HRESULT CDTMCoreImpl::_GetDeviceStatus(BSTR* status)
{
    return Answer(L"CDTMCoreImpl::_GetDeviceStatus", status, [&] {
        // The same check as in _Compare comes first, although the status is a constant and no
        // device is asked.
        VerifyCondition(CallCondition::DtmOnlineDiagnosis);
        return kDeviceStatus;
    });
}
