#include "dtmcore/ChildDevices.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/HART/SlaveAddressInfo.h"
#include "dtmbaselibrary/model/DtmDeviceList.h"
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"
#include "dtmbaselibrary/model/DTMProxy.h"
#include "dtmbaselibrary/model/FunctionManager.h"
#include "dtmcore/Functions.h"
#include "interfaces/Fdt.h"
#include "interfaces/Quelview.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

constexpr std::size_t kMaxTagLength = 8;
constexpr wchar_t kAddressRejected[] = L"Child DTM rejected the change on address, ";

// HART packs the characters from the blank to the underscore, and a small letter as its capital.
bool IsHartTag(std::wstring_view tag)
{
    return tag.size() <= kMaxTagLength && std::ranges::all_of(tag, [](wchar_t character) {
               return (character >= L' ' && character <= L'_') || (character >= L'a' && character <= L'z');
           });
}

std::optional<std::uint8_t> ToAddress(long number)
{
    return std::in_range<std::uint8_t>(number) ? std::optional(static_cast<std::uint8_t>(number)) : std::nullopt;
}

// Blanks may stand around the number.
std::optional<std::uint8_t> ParseAddress(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const long number = std::wcstol(text.c_str(), &end, 10);
    const auto length = static_cast<std::size_t>(end - text.c_str());
    return length > 0 && text.find_first_not_of(L' ', length) == text.npos ? ToAddress(number) : std::nullopt;
}

// A child's parameters as they are now. Writing back an older copy would undo what the child has changed since.
CDTMParameterDocumentImpl ReadParameters(CDTMProxy& child)
{
    CDTMParameterDocumentImpl document;
    child.GetBusInformation(document);
    return document;
}

CDTMParameterDocumentImpl ReadParameters(IDtmParameter& child)
{
    com::Bstr xml;
    com::Check(child.GetParameters(com::Bstr(L"FDT"), xml.Put()));
    CDTMParameterDocumentImpl document;
    document.LoadFromXML(xml.ToString());
    return document;
}

bool WriteParameters(IDtmParameter& child, const CDTMParameterDocument& document)
{
    VARIANT_BOOL accepted = VARIANT_FALSE;
    return SUCCEEDED(child.SetParameters(com::Bstr(L""), com::Bstr(document.GetXML()), &accepted)) && accepted;
}

// A child that has not been given an address yet has none, or an empty one. It is listed, and reads, as 0.
bool HasAddress(const CDTMParameterDocument& document)
{
    return !document.GetDocumentInterface().SelectValue(L"//BusInformation/SlaveAddress/@slaveAddress").empty();
}

CSlaveAddressInfo AddressIn(const CDTMParameterDocument& document)
{
    CSlaveAddressInfo address;
    if (HasAddress(document))
        document.GetBusInformation(address);
    return address;
}

std::uint8_t ShortAddressOf(const CSlaveAddressInfo& address)
{
    return address.HasAddress() ? address.GetSlaveAddress() : 0;
}

void PutAddress(CDTMParameterDocument& document, std::uint8_t address)
{
    CSlaveAddressInfo information = AddressIn(document);
    information.SetSlaveAddress(address);
    document.SetBusInformation(information);
}

// Nothing for a document that cannot be read, or with a device type that has no name.
std::optional<ChildDTMProp> ReadRow(const std::wstring& systemTag, const CDTMParameterDocument& parameters)
try {
    const CXmlDocument document = parameters.GetDocumentInterface();
    const CXmlNode version = document.SelectOne(L"//FDT/fdt:DtmDeviceType/fdt:VersionInformation");
    return ChildDTMProp{
        .systemTag = systemTag,
        .tag = document.SelectValue(L"//FDT/DtmDevice/@fdt:tag"),
        .address = std::to_wstring(ShortAddressOf(AddressIn(parameters))),
        .deviceType = version ? CXMLUtilities::GetNodeValue(version, L"@name", true) : L"",
        .manufacturer = version ? version.SelectValue(L"@vendor") : L"",
    };
} catch (...) {
    return std::nullopt;
}

bool LookAlike(const ChildDTMProp& left, const ChildDTMProp& right)
{
    return left.address == right.address && left.tag == right.tag && left.deviceType == right.deviceType &&
           left.manufacturer == right.manufacturer;
}

} // namespace

struct CChildDevices::ChildDTMEntry
{
    com::Ptr<IDtmParameter> parameters;
    CDTMParameterDocumentImpl document; // only ever read
    CSlaveAddressInfo address;
};

CChildDevices::CChildDevices(CDTMBase& dtm) : m_dtm(dtm) {}

CChildDevices::~CChildDevices() = default;

// ---- The children that were added ----

void CChildDevices::Add(CDTMProxy& child)
{
    const auto entry = std::make_shared<ChildDTMEntry>();
    entry->parameters = child.LoadDTM().As<IDtmParameter>();
    entry->document = ReadParameters(child);
    entry->address = AddressIn(entry->document);

    m_current = child.GetSystemTag();
    m_added.try_emplace(m_current, entry);

    m_dtm.OpenActiveXRequest(m_dtm.GetFunctionManager()->CallFunction(
        static_cast<int>(FunctionId::NewChildAddress), true, OperationPhase::NotSupported, FunctionGroup::None));
}

void CChildDevices::Remove(const std::wstring& systemTag)
{
    m_added.extract(systemTag);
    UpdateDialog(nullptr, systemTag);
}

void CChildDevices::ReleaseChildren()
{
    for (const auto& [systemTag, entry] : decltype(m_added)(m_added))
        entry->parameters.Reset();
}

void CChildDevices::Clear()
{
    std::exchange(m_added, {});
    ReleaseDialog();
}

std::shared_ptr<CChildDevices::ChildDTMEntry> CChildDevices::Find(const std::wstring& systemTag) const
{
    const auto found = m_added.find(systemTag);
    return found == m_added.end() ? nullptr : found->second;
}

std::optional<std::wstring> CChildDevices::GetCurrentTag() const
{
    const auto entry = Find(m_current);
    return entry ? std::optional(entry->document.GetTag()) : std::nullopt;
}

std::optional<short> CChildDevices::GetCurrentAddress() const
{
    const auto entry = Find(m_current);
    return entry ? std::optional<short>(ShortAddressOf(entry->address)) : std::nullopt;
}

bool CChildDevices::SetTag(const std::wstring& systemTag, const std::wstring& tag)
{
    const auto entry = Find(systemTag);
    const auto child = entry ? entry->parameters : nullptr;
    if (!child || !IsHartTag(tag))
        return false;

    CDTMParameterDocumentImpl document = ReadParameters(*child);
    document.SetTag(tag);
    entry->document = document;
    return WriteParameters(*child, document);
}

bool CChildDevices::SetAddress(const std::wstring& systemTag, short address)
{
    const auto entry = Find(systemTag);
    const auto child = entry ? entry->parameters : nullptr;
    const auto shortAddress = ToAddress(address);
    if (!child || !shortAddress)
        return false;

    CDTMParameterDocumentImpl document = ReadParameters(*child);
    PutAddress(document, *shortAddress);
    entry->address.SetSlaveAddress(*shortAddress);
    return WriteParameters(*child, document);
}

// ---- The children in the frame's topology ----

std::vector<std::wstring> CChildDevices::CollectSystemTags() const
{
    const auto channels = m_dtm.GetChannelCollection();
    long count = 0;
    com::Check(channels->get_Count(&count));

    std::vector<std::wstring> systemTags;
    for (long position = 1; position <= count; ++position) {
        com::Variant index(position);
        com::Ptr<IFdtChannel> channel;
        com::Bstr path;
        if (SUCCEEDED(channels->get_Item(&index, channel.Put())) && channel)
            channel->GetChannelPath(path.Put());
        if (path.Get())
            m_dtm.GetLinkedDTMs(m_dtm.GetSystemTag(), path.ToString(), systemTags);
    }
    return systemTags;
}

std::vector<ChildDTMProp> CChildDevices::RefreshChildDTMPropList(const std::wstring& excludedSystemTag) const
{
    std::vector<ChildDTMProp> rows;
    for (const std::wstring& systemTag : CollectSystemTags()) {
        // A child that is being removed may still be listed when it can no longer be had.
        if (systemTag == excludedSystemTag)
            continue;
        CDTMProxy child(&m_dtm, systemTag);
        if (auto row = ReadRow(systemTag, ReadParameters(child)))
            rows.push_back(std::move(*row));
    }
    return rows;
}

void CChildDevices::UpdateDialog(IDispatch* dialog, const std::wstring& excludedSystemTag)
{
    const std::vector<ChildDTMProp> rows = RefreshChildDTMPropList(excludedSystemTag);
    if (dialog)
        m_dialog = com::Query<IEditDTMAddrDialog>(dialog);

    const com::Ptr<IEditDTMAddrDialog> list = m_dialog;
    if (!list)
        return;
    m_listed = rows;
    list->InitChildDTMPropList();
    for (const ChildDTMProp& row : rows) {
        list->SetChildDTMProp(com::Bstr(row.address), com::Bstr(row.tag), com::Bstr(row.deviceType),
                              com::Bstr(row.manufacturer));
    }
}

void CChildDevices::ReleaseDialog()
{
    m_dialog.Reset();
}

void CChildDevices::SelectRow(long index)
{
    m_selected = index >= 0 && index < std::ssize(m_listed) ? m_listed[index].systemTag : std::wstring();
}

bool CChildDevices::ChangeAddress(const ChildDTMProp& row, short newAddress)
{
    const std::optional<std::wstring> selected = std::exchange(m_selected, std::nullopt);
    const std::vector<ChildDTMProp> rows = RefreshChildDTMPropList({});
    const auto found = std::ranges::find_if(rows, [&](const ChildDTMProp& other) {
        return LookAlike(row, other) && (!selected || other.systemTag == *selected);
    });
    if (found == rows.end())
        return false;
    if (TryWriteAddress(found->systemTag, ToAddress(newAddress)))
        return true;

    m_dtm.SignalError(kAddressRejected + (L"Child tag is " + row.tag) + L", old address is " + row.address +
                      L", new address is " + std::to_wstring(newAddress));
    return false;
}

void CChildDevices::SetAddresses(const CDtmDeviceList& devices)
{
    for (std::size_t index = 0; index < devices.GetCount(); ++index) {
        if (const CDtmDevice* device = devices.GetAt(index)) {
            CBusAddressList addresses;
            device->GetBusAddressList(addresses);
            WriteChildAddress(device->GetSystemTag(), addresses.GetAt(0));
        }
    }
}

bool CChildDevices::WriteChildAddress(const std::wstring& systemTag, const std::wstring& address)
{
    if (systemTag.empty() || address.empty())
        return false;
    if (TryWriteAddress(systemTag, ParseAddress(address)))
        return true;

    m_dtm.SignalError(kAddressRejected + (L"Child systag is " + systemTag) + L", new address is " + address);
    return false;
}

bool CChildDevices::TryWriteAddress(const std::wstring& systemTag, std::optional<std::uint8_t> address)
{
    const auto tag = [this] { return m_dtm.GetTag(); };
    const auto write = [&] {
        CDTMProxy child(&m_dtm, systemTag);
        CDTMParameterDocumentImpl document = ReadParameters(child);
        PutAddress(document, *address);
        child.SetParameterDocument(document);
    };
    return address && LogFailures(L"CChildDevices::TryWriteAddress", tag, write);
}
