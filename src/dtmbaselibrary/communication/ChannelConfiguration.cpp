// The channel's parameter document, and the properties of it that are stored with the DTM's data set.

#include "dtmbaselibrary/communication/ChannelCall.h"
#include "dtmbaselibrary/communication/ChannelCallbackBase.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/Log.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/DataSetLock.h"
#include "dtmbaselibrary/frame/PersistenceManager.h"

#include <stdexcept>

namespace {

constexpr wchar_t kParameterTemplate[] =
    L"<?xml version='1.0'?>"
    L"<FDT xmlns='x-schema:FDTBasicChannelParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"\t<FDTChannelType>"
    L"\t\t<fdt:VersionInformation name='' />"
    L"\t</FDTChannelType>"
    L"\t<FDTBasicChannel fdt:tag='CHANNEL_TAG' fdt:id='CHANNEL_ID'/></FDT>";

// An attribute of a parameter document, and the name under which it is stored.
struct Property
{
    const wchar_t* name;
    const wchar_t* path;

    std::wstring GetFrom(const CXmlDocument& document) const { return CXMLUtilities::GetNodeValue(document, path); }

    // A document without the attribute stays without it.
    void SetIn(const CXmlDocument& document, std::wstring_view value) const
    {
        CXMLUtilities::SetNodeValue(document, path, value);
    }
};

constexpr Property kId{nullptr, L"/FDT/*/@fdt:id"}; // not stored: the DTM sets it whenever it builds the channel
constexpr Property kTag{L"tag", L"/FDT/*/@fdt:tag"};
constexpr Property kProtection{L"protectedByChannelAssignment", L"/FDT/*/@protectedByChannelAssignment"};
constexpr Property kFrameApplicationTag{L"frameApplicationTag", L"//@frameApplicationTag"};

// What the DTM answers for a protocol that has no channel parameters.
constexpr wchar_t kUnsupported[] = L"UNSUPPORTED";

} // namespace

CXmlDocument CChannel::LoadParameterTemplate()
{
    return GetXMLLoader().LoadFromString(kParameterTemplate, false);
}

CXmlDocument CChannel::ValidateChannelParameters(std::wstring_view parameters, bool validate)
{
    CXmlDocument document = GetXMLLoader().LoadFromString(parameters, validate);
    // The slash separates the parts of a channel path.
    if (const std::wstring tag = kTag.GetFrom(document); CStringUtilities::Contains(tag, L"/"))
        throw CBaseException(L"CChannel::ValidateChannelParameters", ErrorCode::InvalidTagCharacter, tag);
    return document;
}

std::wstring CChannel::GetPropertyKey(std::wstring_view name) const
{
    return L"ChannelProperty::" + m_id + L"::" + std::wstring(name);
}

std::wstring CChannel::ReadProperty(std::wstring_view name) const
{
    return com::ToString(Owner().GetPersistenceManager()->GetRepository().GetItem(GetPropertyKey(name)));
}

void CChannel::WriteProperty(std::wstring_view name, std::wstring_view value)
{
    Owner().GetPersistenceManager()->GetRepository().SetItem(GetPropertyKey(name), com::Variant(value));
}

void CChannel::StoreChannelProperties(const CXmlDocument& document)
{
    WriteProperty(kTag.name, kTag.GetFrom(document));
    if (!CanBeProtected())
        return;
    const bool isProtected = CConversions::StringToBool(kProtection.GetFrom(document));
    WriteProperty(kProtection.name, CConversions::BoolToString(isProtected));
    if (const std::wstring tag = kFrameApplicationTag.GetFrom(document); !tag.empty())
        WriteProperty(kFrameApplicationTag.name, tag);
}

void CChannel::RestoreChannelProperties(const CXmlDocument& document, bool tagOnly) const
{
    kTag.SetIn(document, ReadProperty(kTag.name));
    if (tagOnly || !CanBeProtected())
        return;
    for (const Property& property : {kProtection, kFrameApplicationTag}) {
        try {
            property.SetIn(document, ReadProperty(property.name));
        } catch (const std::runtime_error&) {
            // Never stored: the document keeps its own value.
        }
    }
}

void CChannel::RefreshParameterDocument()
{
    kId.SetIn(m_parameters, m_id);
    RestoreChannelProperties(m_parameters, false);
}

STDMETHODIMP CChannel::SetChannelId(BSTR channelId)
{
    const Location location = L"CChannel::SetChannelId";
    const std::wstring_view id = com::View(channelId);
    Guard(location, [&] {
        if (id == m_id)
            return;
        if (!m_id.empty()) {
            LogWarning(GetOwnerTag(), location, L"Channel ID ignored. Already set!", id);
            return;
        }
        kId.SetIn(m_parameters, id);
        m_id = kId.GetFrom(m_parameters);
        StoreChannelProperties(m_parameters);
    });
    return S_OK;
}

STDMETHODIMP CChannel::GetChannelTag(BSTR* tag)
{
    if (!tag)
        return E_POINTER;
    std::wstring text;
    Guard(L"CChannel::GetChannelTag", [&] { text = ReadProperty(kTag.name); });
    return com::ReturnText(tag, text);
}

STDMETHODIMP CChannel::SetChannelTag(BSTR tag)
{
    Guard(L"CChannel::SetChannelTag", [&] { WriteProperty(kTag.name, com::View(tag)); });
    return S_OK;
}

STDMETHODIMP CChannel::IsChannelProtected(VARIANT_BOOL* result)
{
    if (!result)
        return E_POINTER;
    *result = VARIANT_FALSE;
    if (CanBeProtected()) {
        Guard(L"CChannel::IsChannelProtected",
              [&] { *result = com::ToVariantBool(CConversions::StringToBool(ReadProperty(kProtection.name))); });
    }
    return S_OK;
}

bool CChannel::IsProtected()
{
    VARIANT_BOOL isProtected = VARIANT_FALSE;
    IsChannelProtected(&isProtected);
    return isProtected == VARIANT_TRUE;
}

STDMETHODIMP CChannel::SetParameterXML(BSTR parameters)
{
    if (m_id.empty())
        return ToHResult(ErrorCode::NotInitialized);
    if (IsProtected())
        return ToHResult(ErrorCode::ChannelProtected);
    const bool stored = Guard(L"CChannel::SetParameterXML", [&] {
        m_parameters = ValidateChannelParameters(com::View(parameters), false);
        StoreChannelProperties(m_parameters);
    });
    return stored ? S_OK : ToHResult(ErrorCode::InvalidXmlFormat);
}

STDMETHODIMP CChannel::GetParameterXML(BSTR* parameters)
{
    if (!parameters)
        return E_POINTER;
    *parameters = nullptr;
    if (m_id.empty())
        return ToHResult(ErrorCode::NotInitialized);
    HRESULT result = S_OK;
    Guard(L"CChannel::GetParameterXML", [&] {
        RefreshParameterDocument();
        result = com::ReturnText(parameters, m_parameters.Xml());
    });
    return result;
}

STDMETHODIMP CChannel::GetChannelParameters(BSTR, BSTR protocolId, BSTR* parameters)
{
    const Location location = L"CChannel::GetChannelParameters";
    return Answer(location, CallCondition::FdtChannel, parameters, [&] {
        const std::wstring protocol = com::ToString(protocolId);
        const std::wstring ofDtm = m_callback ? m_callback->QueryChannelParameters(m_id, protocol) : std::wstring();
        if (CStringUtilities::Compare(ofDtm, kUnsupported, true))
            return std::wstring();
        return ofDtm.empty() ? BuildChannelParameters(location, protocol) : ofDtm;
    });
}

std::wstring CChannel::BuildChannelParameters(const Location& location, const std::wstring& protocolId)
{
    if (IsProtocolSupported(protocolId)) {
        com::Bstr own;
        GetParameterXML(own.Put());
        return own.ToString();
    }
    const CXmlDocument basic = LoadParameterTemplate();
    RestoreChannelProperties(basic, true);
    kId.SetIn(basic, m_id);
    LogWarning(GetOwnerTag(), location, L"Protocol is not supported. Did you forget to call AddSupportedProtocol()?",
               protocolId);
    return basic.Xml();
}

STDMETHODIMP CChannel::SetChannelParameters(BSTR, BSTR protocolId, BSTR parameters, VARIANT_BOOL* result)
{
    if (!result)
        return E_POINTER;
    *result = VARIANT_FALSE;

    const Location location = L"CChannel::SetChannelParameters";
    com::Ptr<IDtm> keepAlive;
    std::optional<CDataSetLock> lock;
    Admit(location, CallCondition::FdtChannel, [&] {
        keepAlive = Owner().GetSelfReference();
        if (!lock.emplace(Owner()))
            throw CBaseException(location, ErrorCode::CannotLockDataSet);
        AcceptChannelParameters(location, com::ToString(protocolId), com::ToString(parameters));
        *result = com::ToVariantBool(Owner().LockPublishUnlockSequence());
    });
    Guard(location, [&] {
        lock.reset();
        if (*result != VARIANT_TRUE && !m_ownerLifetime.expired())
            m_owner->SignalErrorText(ErrorCode::ChannelParametersNotAccepted);
    });
    return S_OK;
}

void CChannel::AcceptChannelParameters(const Location& location, const std::wstring& protocolId,
                                       const std::wstring& parameters)
{
    const CXmlDocument document = ValidateChannelParameters(parameters, true);
    if (kId.GetFrom(document) != m_id)
        throw CBaseException(location, ErrorCode::InvalidXmlFormat, parameters);
    if (m_callback && !m_callback->ValidateChannelParameters(m_id, protocolId, parameters))
        throw CBaseException(location, ErrorCode::ChannelParametersNotAccepted, m_id);
    if (!IsProtocolSupported(protocolId))
        throw CBaseException(location, ErrorCode::ProtocolNotSupported, protocolId);
    StoreChannelProperties(document);
}
