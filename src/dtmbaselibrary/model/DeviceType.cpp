/*
 * Reads and edits one fdt:DtmDeviceType element, parsed from text or attached from a document
 * loaded elsewhere. The getters and setters work on the XML itself, without cached values, and go
 * through RequireElement, which throws while no element is attached. New children are put into
 * schema order by Place and FindOrPlace. Setters that change the XML raise m_modified, and Attach
 * clears it. Lookups of icons, bitmaps, documents and the current format log a failure and return
 * an empty or false result, where other methods let it through to the caller.
 */
#include "dtmbaselibrary/model/DeviceType.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLComparer.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/foundation/XPath.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/model/ProtocolsDocument.h"
#include "platform/com/Variant.h"
#include "platform/Text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The order in which the schema wants the children of a device type.
constexpr std::wstring_view kChildOrder[] = {
    L"fdt:VersionInformation", L"fdt:SupportedLanguages", L"fdt:BusCategories",     L"fdt:DeviceIcon",
    L"fdt:DtmDocuments",       L"fdt:DeviceBitmap",       L"fdt:ClassificationIds", L"fdt:DataSetFormats",
};

// Ties a document kind to the element and attribute that hold its address. Adding and reading
// documents both use this table, so the two cannot drift apart.
struct DocumentKindForm
{
    DocumentKind kind;
    std::wstring_view element;
    std::wstring_view addressAttribute;
};

// File and Program share the attribute name "file"; only the element name tells them apart. The
// order here is also the order in which GetDtmDocument tries the elements.
constexpr DocumentKindForm kDocumentKinds[] = {
    {DocumentKind::File, L"fdt:DocumentFile", L"file"},
    {DocumentKind::Url, L"fdt:DocumentUrl", L"url"},
    {DocumentKind::Program, L"fdt:DocumentExe", L"file"},
};

// The element gets its namespace here but no place in the tree; the caller has to insert it.
CXmlNode CreateElement(const CXmlNode& context, std::wstring_view name)
{
    return context.CreateElement(name, kFdtDataTypesNamespace);
}

// Behind the children that the schema puts first, and so in front of those of its own name.
CXmlNode Place(const CXmlNode& deviceType, const CXmlNode& child)
{
    // Passes the names that come before the child's own. For fdt:DeviceIcon, the fourth entry,
    // these are VersionInformation, SupportedLanguages and BusCategories. A name missing from the
    // table gives the full list, which puts the child behind all of the listed ones.
    const auto ownPlace = std::ranges::find(kChildOrder, child.Name());
    CXMLUtilities::InsertChildBefore(deviceType, child, {std::begin(kChildOrder), ownPlace});
    return child;
}

// Keeps containers such as BusCategories single: the first call creates the element, later ones
// reuse it. The search accepts a match at any depth below the device type.
CXmlNode FindOrPlace(const CXmlNode& deviceType, std::wstring_view name)
{
    const auto found = deviceType.SelectOne(L".//" + std::wstring(name));
    return found ? found : Place(deviceType, CreateElement(deviceType, name));
}

CXmlNode CreateCommunicationEntry(const CXmlNode& category, CommunicationType type)
{
    return CreateElement(category, L"fdt:CommunicationTypeEntry")
        .SetAttribute(L"communicationType", CTranslator::CommunicationTypeToString(type));
}

// A category with entries for both types is found for either one. A category without an entry is
// not found here; ExtractRequiredProtocols deals with those.
std::vector<CXmlNode> SelectCategories(const CXmlNode& deviceType, CommunicationType type)
{
    return deviceType.SelectAll(L".//fdt:BusCategory[fdt:CommunicationTypeEntry/@communicationType=" +
                                XPathLiteral(CTranslator::CommunicationTypeToString(type)) + L"]");
}

// Joins the XML of the categories in the given order and wraps it as one protocols document. An
// empty list is an error for the caller, not an empty document.
std::wstring ListProtocols(const std::vector<CXmlNode>& categories, const Location& location)
{
    if (categories.empty())
        throw CBaseException(location, ErrorCode::NoProtocolsAvailable);

    std::wstring text;
    for (const auto& category : categories)
        text += category.Xml();
    return ProtocolsDocument(text);
}

std::wstring FormatShortDate(std::wstring_view text)
{
    com::Variant date(text);
    // Converts in place from text to a date. Text that cannot be read as a date raises an error
    // instead of giving a wrong day.
    com::Check(VariantChangeType(&date, &date, 0, VT_DATE));

    SYSTEMTIME time{};
    VariantTimeToSystemTime(date.date, &time);
    // Zeroed, so the result is an empty string if no date gets written into it.
    wchar_t formatted[255] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, formatted, std::size(formatted));
    return formatted;
}

std::wstring Read(const CXmlNode& element, std::wstring_view attribute)
{
    return CXMLUtilities::GetAttributeValue(element, {}, attribute);
}

// Used for writing a state as well as for finding it, so that stored and searched texts agree.
std::wstring StateText(DeviceGraphicState state)
{
    return CTranslator::DocumentClassificationToString(state);
}

std::wstring FindPicturePath(const std::vector<CXmlNode>& pictures, DeviceGraphicState state)
{
    // The first match wins. Place puts a new picture in front of those of the same name, so of two
    // bitmaps added for one state the later one is returned.
    for (const auto& picture : pictures) {
        if (Read(picture, L"deviceGraphicState") == StateText(state))
            return Read(picture, L"path");
    }
    return {};
}

// Once any document names a language, one of another language is not taken in its place.
CXmlNode FindDocument(const CXmlNode& deviceType, DocumentType classification, std::uint32_t languageId)
{
    auto condition = L"@documentClassification=" + XPathLiteral(CTranslator::DocumentTypeToString(classification));
    // Language 0 asks for no particular language. If the only document names 1031, a request for
    // 1033 finds nothing; if no document names a language, the same request gets the first one of
    // the classification.
    if (languageId != 0 && deviceType.SelectOne(L".//fdt:DtmDocument[@documentLanguageId]"))
        condition += L" and @documentLanguageId=" + XPathLiteral(CConversions::ULongToString(languageId));
    return deviceType.SelectOne(L".//fdt:DtmDocument[" + condition + L"]");
}

} // namespace

CDeviceType::CDeviceType(const std::wstring& text, const IDTMStatus* owner) : m_owner(owner)
{
    // Relies on m_owner being set already, because ReadFromXML hands it on to Attach.
    CDeviceType::ReadFromXML(text);
    // Has to follow the read, since Attach resets the flag. A device type built from text thus
    // starts as modified, while one filled by a later ReadFromXML does not.
    m_modified = true;
}

const CXmlNode& CDeviceType::RequireElement(const Location& location) const
{
    if (!m_element)
        throw CBaseException(location, ErrorCode::NotInitialized);
    return m_element;
}

// Callers must have run RequireElement first; the element is used here unchecked. The flag is
// raised even if the new value equals the old one.
void CDeviceType::Write(std::wstring_view attribute, std::wstring_view value)
{
    m_element.SetAttribute(attribute, value);
    m_modified = true;
}

void CDeviceType::ReadFromXML(const std::wstring& text)
{
    const Location location = L"CDeviceType::ReadFromXML";
    RethrowFailures(location, [&] {
        LogLibraryTrace({}, location);
        const auto document = GetXMLLoader().LoadFromString(text, false, FdtNamespaces());
        // Matches at any depth, so the text may be the bare element or a larger document around
        // it.
        const auto element = document.SelectOne(L"//fdt:DtmDeviceType");
        // Thrown before Attach, so a failed read leaves the former element, document and flag as
        // they were.
        if (!element)
            throw CBaseException(location, ErrorCode::InvalidXmlFormat, text);
        Attach(document, element, m_owner);
    });
}

std::wstring CDeviceType::WriteToXML() const
{
    return RequireElement(L"CDeviceType::WriteToXML").Xml();
}

// Takes the element without checking it. With a null one, RequireElement throws until another
// element is attached.
void CDeviceType::Attach(CXmlDocument document, CXmlNode element, const IDTMStatus* owner)
{
    m_element = std::move(element);
    m_document = std::move(document);
    m_owner = owner;
    m_modified = false;
}

// Hands out a clone, so that a caller can move it into another document, as FillDeviceType does,
// without taking it out of this one.
CXmlNode CDeviceType::GetNode() const
{
    return RequireElement(L"CDeviceType::GetNode").Clone();
}

void CDeviceType::CopyTo(CDeviceType& target) const
{
    target = *this;
}

// Compares the XML alone; owner and modified flag play no part. RequireElement is not used, so the
// comparison does not throw NotInitialized.
bool CDeviceType::IsEqual(const CDeviceType& other) const
{
    return CXMLComparer::Compare(m_element, other.m_element);
}

// A missing date gives an empty string in both forms. The formatted one follows the user's locale,
// so it suits display, while the plain one is the text as stored.
std::wstring CDeviceType::GetVerInfo_Date(bool formatted) const
{
    const auto date = RequireElement(L"CDeviceType::GetVerInfo_Date").SelectOne(L"fdt:VersionInformation/@date");
    if (!date)
        return {};
    return formatted ? FormatShortDate(date.Value()) : date.Value();
}

std::wstring CDeviceType::GetVerInfo_Version() const
{
    return RequireElement(L"CDeviceType::GetVerInfo_Version").SelectValue(L"fdt:VersionInformation/@version");
}

std::wstring CDeviceType::GetVerInfo_Name() const
{
    return RequireElement(L"CDeviceType::GetVerInfo_Name").SelectValue(L"fdt:VersionInformation/@name");
}

std::wstring CDeviceType::GetVerInfo_Vendor() const
{
    return RequireElement(L"CDeviceType::GetVerInfo_Vendor").SelectValue(L"fdt:VersionInformation/@vendor");
}

std::wstring CDeviceType::GetDeviceTypeInformation() const
{
    return RequireElement(L"CDeviceType::GetDeviceTypeInformation").Attribute(L"deviceTypeInformation");
}

std::wstring CDeviceType::GetDeviceTypeInformationPath() const
{
    return RequireElement(L"CDeviceType::GetDeviceTypeInformationPath").Attribute(L"deviceTypeInformationPath");
}

std::wstring CDeviceType::GetSubDeviceType() const
{
    return RequireElement(L"CDeviceType::GetSubDeviceType").Attribute(L"subDeviceType");
}

std::wstring CDeviceType::GetDtmDevTypeID() const
{
    return RequireElement(L"CDeviceType::GetDtmDevTypeID").Attribute(L"dtmDevTypeID");
}

std::uint32_t CDeviceType::GetDtmDevTypeIDVersion() const
{
    return CConversions::StringToULong(
        RequireElement(L"CDeviceType::GetDtmDevTypeIDVersion").Attribute(L"dtmDevTypeIDVersion"));
}

std::uint32_t CDeviceType::GetManufacturerId() const
{
    return CConversions::StringToULong(RequireElement(L"CDeviceType::GetManufacturerId").Attribute(L"manufacturerId"));
}

std::uint32_t CDeviceType::GetDeviceTypeId() const
{
    return CConversions::StringToULong(RequireElement(L"CDeviceType::GetDeviceTypeId").Attribute(L"deviceTypeId"));
}

void CDeviceType::SetVersionInfo(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                                 std::wstring_view date)
{
    const Location location = L"CDeviceType::SetVersionInfo";
    const auto& element = RequireElement(location);
    RethrowFailures(location, [&] {
        auto information = element.SelectOne(L"fdt:VersionInformation");
        // Looked up as a direct child, unlike in FindOrPlace, so an element of that name deeper
        // down is not mistaken for it.
        if (!information)
            information = Place(element, CreateElement(element, L"fdt:VersionInformation"));
        // The four attributes are written together, and an empty argument overwrites the former
        // value.
        information.SetAttribute(L"name", name).SetAttribute(L"vendor", vendor);
        information.SetAttribute(L"version", version).SetAttribute(L"date", date);
        m_modified = true;
    });
}

void CDeviceType::SetSubDeviceType(std::wstring_view subDeviceType)
{
    RequireElement(L"CDeviceType::SetSubDeviceType");
    Write(L"subDeviceType", subDeviceType);
}

void CDeviceType::SetDeviceTypeId(std::uint32_t id)
{
    RequireElement(L"CDeviceType::SetDeviceTypeId");
    Write(L"deviceTypeId", CConversions::ULongToString(id));
}

void CDeviceType::SetDtmDevTypeID(std::wstring_view id)
{
    // Stays outside LogFailures on purpose of the contract: a missing element reaches the caller
    // as an exception, while a failing write is just logged.
    RequireElement(L"CDeviceType::SetDtmDevTypeID");
    LogFailures({}, [&] { Write(L"dtmDevTypeID", id); });
}

void CDeviceType::SetDtmDevTypeIDVersion(std::int32_t version)
{
    RequireElement(L"CDeviceType::SetDtmDevTypeIDVersion");
    LogFailures({}, [&] { Write(L"dtmDevTypeIDVersion", CConversions::IntToString(version)); });
}

void CDeviceType::SetDeviceTypeInformationFromString(std::wstring_view text)
{
    RequireElement(L"CDeviceType::SetDeviceTypeInformationFromString");
    LogFailures({}, [&] { Write(L"deviceTypeInformation", text); });
}

void CDeviceType::SetDeviceTypeInformationFromFile(const std::wstring& path)
{
    const Location location = L"CDeviceType::SetDeviceTypeInformationFromFile";
    RequireElement(location);
    LogFailures({}, [&] {
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        // Thrown inside LogFailures, so a file that cannot be opened ends up in the log and the
        // element stays unchanged.
        if (!file)
            throw CBaseException(location, ErrorCode::MissingFile);

        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // An empty file keeps the former information. The text is passed as a C string and
        // therefore ends at the first zero byte.
        if (!bytes.empty())
            Write(L"deviceTypeInformation", Widen(bytes.c_str()));
        // The path is stored for FDT 1.2.1 alone, which takes an owner to tell. Without one it is
        // left out. An empty file does not prevent it from being written.
        if (m_owner && m_owner->IsFdtVersion121())
            Write(L"deviceTypeInformationPath", path);
    });
}

void CDeviceType::AddBusCategory(std::wstring_view id, std::wstring_view name, CommunicationType type)
{
    const auto categories = FindOrPlace(RequireElement(L"CDeviceType::AddBusCategory"), L"fdt:BusCategories");
    const auto category = CreateElement(categories, L"fdt:BusCategory");
    category.SetAttribute(L"busCategory", id);
    // An unnamed category gets no name attribute at all, not an empty one.
    if (!name.empty())
        category.SetAttribute(L"busCategoryName", name);

    // Both is stored as two entries, Supported and then Required, so each of the Extract methods
    // finds the category. Supported alone gives one entry.
    for (const auto entry : {CommunicationType::Supported, CommunicationType::Required}) {
        if (type == entry || type == CommunicationType::Both)
            category.Append(CreateCommunicationEntry(category, entry));
    }
    // Attached once it is complete, in front of the older categories. Nothing checks for an equal
    // id, so adding one twice lists it twice.
    categories.Prepend(category);
    m_modified = true;
}

// Looks at the ids alone; whether a category is supported or required makes no difference.
bool CDeviceType::HasProtocol(std::wstring_view busCategoryId) const
{
    const auto ids = RequireElement(L"CDeviceType::HasProtocol").SelectValues(L".//fdt:BusCategory/@busCategory");
    return std::ranges::any_of(ids, [&](const auto& id) { return CStringUtilities::Compare(id, busCategoryId, true); });
}

std::wstring CDeviceType::ExtractSupportedProtocols() const
{
    const Location location = L"CDeviceType::ExtractSupportedProtocols";
    return ListProtocols(SelectCategories(RequireElement(location), CommunicationType::Supported), location);
}

std::wstring CDeviceType::ExtractRequiredProtocols() const
{
    const Location location = L"CDeviceType::ExtractRequiredProtocols";
    const auto& element = RequireElement(location);
    auto categories = SelectCategories(element, CommunicationType::Required);
    // A category that states no communication type counts as required. These cannot overlap with
    // the ones selected above, which do have an entry, so no category is listed twice.
    for (const auto& category : element.SelectAll(L".//fdt:BusCategory[not(fdt:CommunicationTypeEntry)]")) {
        // The entry goes into the held element itself, so the next call already finds the category
        // through SelectCategories.
        CXMLUtilities::InsertChildBefore(category, CreateCommunicationEntry(category, CommunicationType::Required), {});
        categories.push_back(category);
    }

    const auto text = ListProtocols(categories, location);
    // Runs on the joined text, so the entries inserted above are covered by the validation too.
    GetXMLLoader().Validate(location.ToString(), text);
    return text;
}

std::wstring CDeviceType::GetDeviceIcon(DeviceGraphicState state) const
{
    const auto& element = RequireElement(L"CDeviceType::GetDeviceIcon");
    return LogFailuresOr({}, {}, [&] {
        const auto icons = element.SelectAll(L".//fdt:DeviceIcon");
        // A single icon without a state stands for each state asked for. As soon as there are two
        // icons, or the only one names a state, the state has to match exactly.
        const bool oneForEveryState = icons.size() == 1 && Read(icons.front(), L"deviceGraphicState").empty();
        return oneForEveryState ? Read(icons.front(), L"path") : FindPicturePath(icons, state);
    });
}

// Unlike an icon, a single bitmap without a state gets no special treatment; the state has to
// match.
std::wstring CDeviceType::GetDeviceBitmap(DeviceGraphicState state) const
{
    const auto& element = RequireElement(L"CDeviceType::GetDeviceBitmap");
    return LogFailuresOr({}, {}, [&] { return FindPicturePath(element.SelectAll(L".//fdt:DeviceBitmap"), state); });
}

void CDeviceType::AddDeviceIcon(DeviceGraphicState state, std::wstring_view path)
{
    const auto& element = RequireElement(L"CDeviceType::AddDeviceIcon");
    const bool hasState = state != DeviceGraphicState::None;
    const auto stateless = element.SelectOne(L".//fdt:DeviceIcon[not(@deviceGraphicState)]");
    // Adding a stateless icon again changes the path of the existing one, so this method creates
    // no second one. An icon with a state is always added as a new element in front of the others.
    if (stateless && !hasState) {
        stateless.SetAttribute(L"path", path);
    } else {
        const auto icon = CreateElement(element, L"fdt:DeviceIcon");
        if (hasState)
            icon.SetAttribute(L"deviceGraphicState", StateText(state));
        Place(element, icon.SetAttribute(L"path", path));
    }
    m_modified = true;
}

void CDeviceType::AddDeviceBitmap(DeviceGraphicState state, std::wstring_view path)
{
    const auto& element = RequireElement(L"CDeviceType::AddDeviceBitmap");
    const auto bitmap = CreateElement(element, L"fdt:DeviceBitmap");
    bitmap.SetAttribute(L"deviceGraphicState", StateText(state)).SetAttribute(L"path", path);
    Place(element, bitmap);
    m_modified = true;
}

bool CDeviceType::GetDtmDocument(DocumentType classification, std::uint32_t languageId, DtmDocument& document) const
{
    const auto& element = RequireElement(L"CDeviceType::GetDtmDocument");
    return LogFailuresOr(false, {}, [&] {
        const auto entry = FindDocument(element, classification, languageId);
        if (!entry)
            return false;

        // Written before the target is known, so the label may have changed even if the method
        // returns false because the entry holds none of the known elements.
        document.label = Read(entry, L"label");
        for (const auto& form : kDocumentKinds) {
            if (const auto target = entry.SelectOne(form.element)) {
                document.kind = form.kind;
                document.fileOrUrl = Read(target, form.addressAttribute);
                // For the other kinds the caller's parameters keep their former value, so pass in
                // a fresh DtmDocument.
                if (form.kind == DocumentKind::Program)
                    document.parameters = Read(target, L"parameters");
                return true;
            }
        }
        return false;
    });
}

void CDeviceType::AddDtmDocument(DocumentType classification, std::uint32_t languageId, const DtmDocument& document)
{
    const Location location = L"CDeviceType::AddDtmDocument";
    const auto& element = RequireElement(location);
    // Checked before anything is created, so an unknown kind leaves the XML untouched.
    const auto form = std::ranges::find(kDocumentKinds, document.kind, &DocumentKindForm::kind);
    if (form == std::end(kDocumentKinds))
        throw CBaseException(location, ErrorCode::InvalidArgument);

    const auto entry = CreateElement(element, L"fdt:DtmDocument");
    entry.SetAttribute(L"label", document.label);
    entry.SetAttribute(L"documentClassification", CTranslator::DocumentTypeToString(classification));
    // Language 0 leaves the attribute out. FindDocument relies on its absence to tell whether
    // documents distinguish languages.
    if (languageId != 0)
        entry.SetAttribute(L"documentLanguageId", CConversions::ULongToString(languageId));

    const auto target = entry.Append(CreateElement(entry, form->element));
    target.SetAttribute(form->addressAttribute, document.fileOrUrl);
    if (document.kind == DocumentKind::Program)
        target.SetAttribute(L"parameters", document.parameters);

    // Goes in front of the older entries and replaces none. FindDocument takes the first match, so
    // the latest document for a classification and language is the one that is found.
    FindOrPlace(element, L"fdt:DtmDocuments").Prepend(entry);
    m_modified = true;
}

std::wstring CDeviceType::GetCurrentDataSetFormat() const
{
    const auto& element = RequireElement(L"CDeviceType::GetCurrentDataSetFormat");
    return LogFailuresOr({}, {}, [&] {
        return CXMLUtilities::GetAttributeValue(element, L".//fdt:DataSetFormats/fdt:Current", L"dataSetID");
    });
}

void CDeviceType::AddCurrentDataSetFormat(std::wstring_view dataSetId, std::wstring_view description)
{
    const auto& element = RequireElement(L"CDeviceType::AddCurrentDataSetFormat");
    // An existing Current is reused, which keeps it the only one when the format is set
    // repeatedly.
    const auto existing =
        element.SelectOne(L".//fdt:DataSetFormats") ? element.SelectOne(L".//fdt:Current") : CXmlNode();
    // A new Current is prepended, so it stands ahead of any Supported entries.
    const auto current =
        existing ? existing
                 : FindOrPlace(element, L"fdt:DataSetFormats").Prepend(CreateElement(element, L"fdt:Current"));

    current.SetAttribute(L"dataSetID", dataSetId);
    // On a reused element an empty description is written as well; otherwise the old text would
    // remain beside the new id. A new element simply goes without the attribute.
    if (existing || !description.empty())
        current.SetAttribute(L"description", description);
    m_modified = true;
}

void CDeviceType::AddSupportedDataSetFormat(std::wstring_view dataSetId, LevelOfSupport level,
                                            std::wstring_view description)
{
    const Location location = L"CDeviceType::AddSupportedDataSetFormat";
    const auto formats = RequireElement(location).SelectOne(L".//fdt:DataSetFormats");
    // The container is created by AddCurrentDataSetFormat, so that has to run first. Called too
    // early, this logs the mistake and adds nothing, without an exception.
    if (!formats) {
        LogError({}, location, L"You should call CDeviceType::AddCurrentDataSetFormat first.");
        return;
    }

    const auto supported = CreateElement(formats, L"fdt:Supported");
    supported.SetAttribute(L"dataSetID", dataSetId);
    supported.SetAttribute(L"levelOfSupport", CTranslator::LevelOfSupportToString(level));
    supported.SetAttribute(L"description", description);
    // Appended, so the entries keep the order of the calls and stay behind Current.
    formats.Append(supported);
    m_modified = true;
}
