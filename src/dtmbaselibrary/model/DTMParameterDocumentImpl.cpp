/*
 * Keeps an FDT parameter document as an XML DOM and, when an owner is set, brings it up to date
 * from the owner's state before handing out the text. Init puts either the built-in template or
 * the given text into m_document; GetParameters then runs the fill steps over that same DOM and
 * serializes it. Setters and getters address the DOM by XPath, so they also serve a document that
 * has no owner. The fill steps replace what an earlier run left, so repeated calls do not pile up
 * elements. The owner's callback runs last, on the filled document.
 */
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"

#include "dtmbaselibrary/communication/ChannelKind.h"
#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/foundation/XPath.h"
#include "dtmbaselibrary/frame/IDTMBaseCallback.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/model/BusInformation.h"
#include "dtmbaselibrary/model/DeviceType.h"
#include "dtmbaselibrary/model/IParameterDocumentOwner.h"
#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"
#include "platform/com/Bstr.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

namespace {

// Holds the nodes that the fill steps look up by path: the two state attributes on FDT, the device
// type element that FillDeviceType replaces, and the DtmDevice element that carries the tag and
// the channel references.
constexpr wchar_t kTemplate[] =
    L"<?xml version='1.0' ?>\n"
    L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'\n"
    L" fdt:storageState='persistent' fdt:dataSetState='default' >\n"
    L"<fdt:DtmDeviceType>\n"
    L"</fdt:DtmDeviceType>\n"
    L"<DtmDevice fdt:tag=''>\n"
    L"</DtmDevice>\n"
    L"</FDT>\n";

constexpr wchar_t kDataSetStatePath[] = L"//FDT/@fdt:dataSetState";

// Table order is output order: a channel flagged as both ProcessValue and Communication gets
// "communication" first, then "processValue".
constexpr struct
{
    ChannelKind kind;
    const wchar_t* text;
} kChannelModes[] = {
    {ChannelKind::Communication, L"communication"},
    {ChannelKind::ModuleSlot, L"moduleSlot"},
    {ChannelKind::ProcessValue, L"processValue"},
};

// Makes the prefix dtmPara usable in XPath queries on the loaded document; GetTag depends on it.
CNamespaceManager ParameterNamespaces()
{
    return {L"dtmPara", kParameterNamespace};
}

void RemoveIfPresent(const CXmlNode& element)
{
    if (element)
        element.Remove();
}

// Positions count from 1. Null when the collection has no channel there.
com::Ptr<IFdtChannel> ChannelAt(IFdtChannelCollection& channels, long position)
{
    com::Variant index(position);
    com::Ptr<IFdtChannel> channel;
    // The result code is not raised; FillChannels sees a null pointer and goes on with the next
    // position.
    channels.get_Item(&index, channel.Put());
    return channel;
}

// The last segment of the channel path serves as the id: a path ending in "/CH1" gives "CH1".
std::wstring ChannelId(IFdtChannel& channel)
{
    com::Bstr path;
    com::Check(channel.GetChannelPath(path.Put()));
    return CStringUtilities::GetTextAfterLast(path.View(), L'/');
}

// Copies just the busCategory attribute into new elements, so nothing else from the channel's
// protocol text reaches the document. Without categories it returns before creating the list,
// which avoids an empty BusCategories element.
void AppendBusCategories(const CXmlNode& information, std::wstring_view protocolsXml)
{
    const CXmlDocument protocols = GetXMLLoader().LoadFromString(protocolsXml, true);
    const std::vector<CXmlNode> categories = protocols.SelectAll(L"//fdt:BusCategory");
    if (categories.empty())
        return;
    const CXmlNode list = information.AppendElement(L"fdt:BusCategories");
    for (const CXmlNode& category : categories) {
        list.AppendElement(L"fdt:BusCategory")
            .SetAttribute(L"busCategory", CXMLUtilities::GetAttributeValue(category, L"", L"busCategory"));
    }
}

// The list element is added even if no flag matches, in which case it stays empty.
void AppendChannelModes(const CXmlNode& information, ChannelKind kinds)
{
    const CXmlNode list = information.AppendElement(L"fdt:ChannelModes");
    for (const auto& mode : kChannelModes) {
        if (HasAny(kinds, mode.kind))
            list.AppendElement(L"fdt:ChannelMode").SetAttribute(L"channelMode", mode.text);
    }
}

} // namespace

// The owner is stored as a plain pointer and must outlive this object's use of it. Null is allowed
// and turns the fill steps off.
void CDTMParameterDocumentImpl::Init(IParameterDocumentOwner* owner, const std::wstring& xml)
{
    m_owner = owner;
    if (xml.empty()) {
        LoadTemplate(kTemplate);
    } else {
        LoadFromXML(xml);
    }
}

// Without an owner nothing is filled in, and the result equals GetXML.
std::wstring CDTMParameterDocumentImpl::GetParameters()
{
    return RethrowFailures(L"CDTMParameterDocumentImpl::GetParameters", [&] {
        FillTemplate();
        return GetXML();
    });
}

// An object that has loaded nothing yields an empty string, not an error.
std::wstring CDTMParameterDocumentImpl::GetXML() const
{
    return m_document ? m_document.Xml() : std::wstring();
}

CXmlDocument CDTMParameterDocumentImpl::GetDocumentInterface() const
{
    return m_document;
}

// The load has to come first, because Translate works on whatever m_document holds.
void CDTMParameterDocumentImpl::LoadTemplate(const std::wstring& xml)
{
    RethrowFailures(L"CDTMParameterDocumentImpl::LoadTemplate", [&] {
        LoadFromXML(xml);
        Translate();
    });
}

void CDTMParameterDocumentImpl::LoadTemplateFromFile(const std::wstring& path)
{
    RethrowFailures(L"CDTMParameterDocumentImpl::LoadTemplateFromFile", [&] {
        // Dropped before the load, as in LoadFromXML, so a file that cannot be loaded leaves no
        // document instead of the old one.
        m_document = {};
        m_document = GetXMLLoader().LoadFromFile(path, false, ParameterNamespaces());
        Translate();
    });
}

void CDTMParameterDocumentImpl::LoadFromXML(const std::wstring& xml)
{
    RethrowFailures(L"CDTMParameterDocumentImpl::LoadFromXML", [&] {
        // After a failed load, the previous content must not pass for the new one.
        m_document = {};
        m_document = GetXMLLoader().LoadFromString(xml, false, ParameterNamespaces());
    });
}

void CDTMParameterDocumentImpl::SetDataSetState(DataSetState state)
{
    CXMLUtilities::SetNodeValue(m_document, kDataSetStatePath, CTranslator::DataSetStateToString(state));
}

DataSetState CDTMParameterDocumentImpl::GetDataSetState() const
{
    return CTranslator::StringToDataSetState(CXMLUtilities::GetNodeValue(m_document, kDataSetStatePath));
}

void CDTMParameterDocumentImpl::SetTag(const std::wstring& tag)
{
    CXMLUtilities::SetNodeValue(m_document, L"//FDT/DtmDevice/@fdt:tag", tag);
}

std::wstring CDTMParameterDocumentImpl::GetTag() const
{
    return CXMLUtilities::GetAttributeValue(m_document, L"//dtmPara:DtmDevice", L"tag");
}

void CDTMParameterDocumentImpl::SetBusInformation(const CBusInformation& busInformation)
{
    // Fetched before the old element is removed, so a failure here leaves the document as it was.
    const CXmlNode element = busInformation.GetNode();
    RemoveIfPresent(m_document.SelectOne(L"//BusInformation"));

    const CXmlNode device = m_document.SelectOne(L"//DtmDevice");
    // The bus information has to stand in front of the channel references, hence the insertion
    // relative to that element and not a plain append.
    device.InsertBefore(element, device.SelectOne(L"fdt:ChannelReferences"));
}

// Passes the whole document as text, so the bus information shares no nodes with m_document.
void CDTMParameterDocumentImpl::GetBusInformation(CBusInformation& busInformation) const
{
    busInformation.Parse(GetXML());
}

// Written by name on the FDT element, since the built-in template has no such attribute that a
// path could select.
void CDTMParameterDocumentImpl::SetModifiedInDevice(bool modified)
{
    CXMLUtilities::SetAttributeValue(m_document, L"//FDT", L"fdt:modifiedInDevice",
                                     CConversions::BoolToString(modified));
}

bool CDTMParameterDocumentImpl::GetModifiedInDevice() const
{
    return CConversions::StringToBool(CXMLUtilities::GetNodeValue(m_document, L"//FDT/@fdt:modifiedInDevice"));
}

// Tells whether the element is present, not what it contains; false when nothing is loaded.
bool CDTMParameterDocumentImpl::GetExportedVariables() const
{
    return m_document && m_document.SelectOne(L"/FDT/DtmDevice/ExportedVariables");
}

void CDTMParameterDocumentImpl::Translate()
{
    RethrowFailures(L"CDTMParameterDocumentImpl::Translate",
                    [&] { CTranslator::TranslateAttributeValues(m_document); });
}

void CDTMParameterDocumentImpl::FillTemplate()
{
    // A document without an owner has no source to fill from, so this is not an error. An owner
    // without a loaded document is one, and throws NotInitialized below.
    if (!m_owner)
        return;
    const Location location(L"CDTMParameterDocumentImpl::FillTemplate");
    RethrowFailures(location, [&] {
        LogLibraryTrace({}, location);
        if (!m_document)
            throw CBaseException(location, ErrorCode::NotInitialized);
        FillTag();
        FillStorageState();
        FillDataSetState();
        FillDeviceType();
        FillChannels();
        // For other FDT versions the attribute is neither added nor updated.
        if (m_owner->GetStatus().IsFdtVersion121())
            FillModifiedInDevice();
        // Kept last so that the callback can see and override what the steps above have written.
        m_owner->GetCallback().Callback_FillParameterDocument(*this);
    });
}

void CDTMParameterDocumentImpl::FillTag()
{
    RethrowFailures(L"CDTMParameterDocumentImpl::FillTag", [&] { SetTag(m_owner->GetCallback().Callback_GetTag()); });
}

void CDTMParameterDocumentImpl::FillStorageState()
{
    RethrowFailures(L"CDTMParameterDocumentImpl::FillStorageState", [&] {
        CXMLUtilities::SetNodeValue(m_document, L"//FDT/@fdt:storageState",
                                    m_owner->IsDataSetDirty() ? L"transient" : L"persistent");
    });
}

void CDTMParameterDocumentImpl::FillDataSetState()
{
    SetDataSetState(m_owner->GetStatus().GetDataSetState());
}

void CDTMParameterDocumentImpl::FillDeviceType()
{
    RethrowFailures(L"CDTMParameterDocumentImpl::FillDeviceType", [&] {
        // Fetched before the old element goes: GetNode throws when the device type has no element,
        // and the document then still has its former one.
        const CXmlNode deviceType = m_owner->GetDeviceType().GetNode();
        RemoveIfPresent(m_document.SelectOne(L"//fdt:DtmDeviceType"));
        // Becomes the first child of FDT, the same place that the element has in the template.
        m_document.SelectOne(L"//FDT").Prepend(deviceType);
    });
}

void CDTMParameterDocumentImpl::FillChannels()
{
    RethrowFailures(L"CDTMParameterDocumentImpl::FillChannels", [&] {
        // Removed even if there turn out to be no channels, so that references from an earlier
        // fill or a loaded document do not survive.
        RemoveIfPresent(m_document.SelectOne(L"//DtmDevice/fdt:ChannelReferences"));

        const com::Ptr<IFdtChannelCollection> channels = m_owner->GetChannelCollection();
        long count = 0;
        com::Check(channels->get_Count(&count));
        // With no channels the document gets no ChannelReferences element at all, not an empty
        // one.
        if (count < 1)
            return;

        const CXmlNode device = m_document.SelectOne(L"//DtmDevice");
        const CXmlNode references = device.Prepend(device.CreateElement(L"fdt:ChannelReferences"));
        // Null for a device without an internal topology; the lookup in the loop is then skipped.
        const CXmlNode topology = m_document.SelectOne(L"//InternalTopology");
        for (long position = 1; position <= count; ++position) {
            const com::Ptr<IFdtChannel> channel = ChannelAt(*channels, position);
            if (!channel)
                continue;
            // A channel that belongs to a module of the internal topology is referenced there already.
            const std::wstring id = ChannelId(*channel);
            if (topology && topology.SelectOne(L"//fdt:ChannelReference[@idref=" + XPathLiteral(id) + L"]"))
                continue;
            const CXmlNode reference = references.AppendElement(L"fdt:ChannelReference");
            reference.SetAttribute(L"idref", id);
            FillChannelInformation(reference, channel.Get());
        }
    });
}

void CDTMParameterDocumentImpl::FillChannelInformation(const CXmlNode& reference, IUnknown* channel)
{
    // The configuration interface is optional. A channel without it keeps a bare reference with
    // its idref.
    const auto configuration = com::Query<IChannelConfiguration>(channel);
    if (!configuration)
        return;
    long flags = 0;
    com::Bstr protocols;
    com::Check(configuration->GetChannelFlags(&flags));
    com::Check(configuration->GetSupportedProtocolsXML(protocols.Put()));
    // A channel that names no protocols gets no ChannelInformation, even when its flags are set.
    if (protocols.View().empty())
        return;

    const CXmlNode information = reference.AppendElement(L"fdt:ChannelInformation");
    AppendBusCategories(information, protocols.View());
    // The flags from the channel are read as a ChannelKind bit set, so one channel can contribute
    // several modes.
    AppendChannelModes(information, static_cast<ChannelKind>(flags));
}

void CDTMParameterDocumentImpl::FillModifiedInDevice()
{
    SetModifiedInDevice(m_owner->GetStatus().GetIsModifiedInDevice());
}
