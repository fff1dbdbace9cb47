/*
 * Fills and queries the information document, kept as a DOM in m_document. A template has to be
 * loaded first; the setters then write into the elements it provides, and GetXML returns the
 * result as text. The owner decides whether release and build take part. Most methods run inside
 * RethrowFailures, which passes a failure on under the method's name.
 */
#include "dtmbaselibrary/model/DTMInformationDocumentImpl.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/model/DeviceType.h"

std::unique_ptr<CDTMInformationDocument> CreateDTMInformationDocument()
{
    return std::make_unique<CDTMInformationDocumentImpl>();
}

bool CDTMInformationDocumentImpl::IsFdt121() const
{
    // The null check comes first because the owner is optional.
    return m_owner && m_owner->IsFdtVersion121();
}

void CDTMInformationDocumentImpl::Translate()
{
    // Both loaders call this right after loading, so values that the setters write later are not
    // translated unless it is called again.
    RethrowFailures(L"CDTMInformationDocumentImpl::Translate",
                    [&] { CTranslator::TranslateAttributeValues(m_document); });
}

void CDTMInformationDocumentImpl::SetFdtVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t release,
                                                std::uint32_t build)
{
    const auto write = [&](std::wstring_view name, std::uint32_t number) {
        CXMLUtilities::SetAttributeValue(m_document, L"//FDTVersion", name, CConversions::ULongToString(number));
    };
    RethrowFailures(L"CDTMInformationDocumentImpl::SetFdtVersion", [&] {
        write(L"major", major);
        write(L"minor", minor);
        // For an FDT 1.2 frame the two arguments are ignored, and a release or build that the
        // template already carries stays as it is.
        if (IsFdt121()) {
            write(L"release", release);
            write(L"build", build);
        }
    });
}

void CDTMInformationDocumentImpl::GetFdtVersion(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& release,
                                                std::uint32_t& build) const
{
    const auto read = [&](std::wstring_view xpath) {
        return CConversions::StringToULong(CXMLUtilities::GetNodeValue(m_document, xpath));
    };
    RethrowFailures(L"CDTMInformationDocumentImpl::GetFdtVersion", [&] {
        major = read(L"//FDTVersion/@major");
        minor = read(L"//FDTVersion/@minor");
        // Otherwise the caller's release and build are not assigned, so they should be initialised
        // before the call.
        if (IsFdt121()) {
            release = read(L"//FDTVersion/@release");
            build = read(L"//FDTVersion/@build");
        }
    });
}

void CDTMInformationDocumentImpl::SetVersionInformation(std::wstring_view name, std::wstring_view vendor,
                                                        std::wstring_view version, std::wstring_view date)
{
    const auto write = [&](std::wstring_view attribute, std::wstring_view value) {
        CXMLUtilities::SetAttributeValue(m_document, L"//DtmInfo/fdt:VersionInformation", attribute, value);
    };
    RethrowFailures(L"CDTMInformationDocumentImpl::SetVersionInformation", [&] {
        write(L"name", name);
        write(L"vendor", vendor);
        write(L"version", version);
        write(L"date", date);
    });
}

void CDTMInformationDocumentImpl::AddSchemaPath(std::wstring_view busCategory, std::wstring_view path)
{
    const Location location = L"CDTMInformationDocumentImpl::AddSchemaPath";
    RethrowFailures(location, [&] {
        // The container is created with the first path and reused for later ones.
        auto paths = m_document.SelectOne(L"//DtmSchemaPaths");
        if (!paths) {
            const auto information = m_document.SelectOne(L"//DtmInfo");
            if (!information)
                throw CBaseException(location, ErrorCode::InvalidXmlFormat);
            // The new container goes ahead of the version elements, because the schema path list
            // comes first inside DtmInfo. InsertBefore returns the node now in the document, to
            // which the entry is then added.
            paths = information.InsertBefore(m_document.CreateElement(L"DtmSchemaPaths"),
                                             information.SelectOne(L"FDTVersion|fdt:VersionInformation"));
        }
        const auto entry = m_document.CreateElement(L"DtmSchemaPath");
        entry.SetAttribute(L"fdt:busCategory", busCategory).SetAttribute(L"fdt:path", path);
        // Entries are put in front, so the order is reversed: adding path A and then path B leaves
        // B before A.
        paths.Prepend(entry);
    });
}

void CDTMInformationDocumentImpl::AddDeviceType(const CDeviceType* deviceType)
{
    if (!deviceType)
        return;
    // Unlike DtmSchemaPaths, the DtmDeviceTypes element is not created here and has to come from
    // the template.
    RethrowFailures(L"CDTMInformationDocumentImpl::AddDeviceType",
                    [&] { m_document.SelectOne(L"//DtmDeviceTypes").Append(deviceType->GetNode()); });
}

std::wstring CDTMInformationDocumentImpl::GetXML() const
{
    // Tells a document that was not loaded from one with little content, instead of returning an
    // empty text.
    if (!m_document)
        throw CBaseException(L"CDTMInformationDocumentImpl::GetXML", ErrorCode::NotInitialized);
    return m_document.Xml();
}

void CDTMInformationDocumentImpl::LoadTemplate(std::wstring_view text)
{
    RethrowFailures(L"CDTMInformationDocumentImpl::LoadTemplate", [&] {
        // Cleared first because the next line assigns only when the loader returns; otherwise the
        // previous document would survive a failed load and pass for the new one.
        m_document = {};
        m_document = GetXMLLoader().LoadFromString(text, false, FdtNamespaces());
        Translate();
    });
}

void CDTMInformationDocumentImpl::LoadTemplateFromFile(std::wstring_view path)
{
    RethrowFailures(L"CDTMInformationDocumentImpl::LoadTemplateFromFile", [&] {
        m_document = {};
        m_document = GetXMLLoader().LoadFromFile(path, false, FdtNamespaces());
        Translate();
    });
}

int CDTMInformationDocumentImpl::GetDeviceTypeCount() const
{
    return RethrowFailures(L"CDTMInformationDocumentImpl::GetDeviceTypeCount",
                           [&] { return static_cast<int>(m_document.SelectAll(L"//fdt:DtmDeviceType").size()); });
}

bool CDTMInformationDocumentImpl::GetDeviceType(int index, CDeviceType& deviceType) const
{
    return RethrowFailures(L"CDTMInformationDocumentImpl::GetDeviceType", [&] {
        if (index >= GetDeviceTypeCount())
            return false;
        const auto element =
            m_document.SelectOne(L"//DtmDeviceTypes/fdt:DtmDeviceType[" + CConversions::IntToString(index) + L"]");
        if (!element)
            return false;
        // The owner goes along with the element, so the device type gets the same status object as
        // this document. On either false return above, deviceType has not been touched.
        deviceType.Attach(m_document, element, m_owner);
        return true;
    });
}

bool CDTMInformationDocumentImpl::IsDeviceTypeSupported(const CDeviceType& deviceType) const
{
    const int count = GetDeviceTypeCount();
    for (int index = 0; index < count; ++index) {
        CDeviceType served;
        // The order of the conditions matters: served is attached only once GetDeviceType has
        // returned true, so its getters may be called only after that.
        if (GetDeviceType(index, served) && served.GetDtmDevTypeID() == deviceType.GetDtmDevTypeID() &&
            served.GetVerInfo_Name() == deviceType.GetVerInfo_Name())
            return true;
    }
    return false;
}
