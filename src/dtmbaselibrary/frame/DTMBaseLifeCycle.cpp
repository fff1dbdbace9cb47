// The methods that take a DTM from its creation to the moment it is asked to go.

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/DTMBaseCall.h"

namespace {

struct VersionNumber
{
    std::uint8_t major;
    std::uint8_t minor;
    std::uint8_t release;

    bool operator==(const VersionNumber&) const = default;
};

constexpr VersionNumber kFdt12{1, 2, 0};
constexpr VersionNumber kFdt121{1, 2, 1};

VersionNumber ReadVersionNumber(std::wstring_view xml)
{
    const CNamespaceManager namespaces(L"fdtvers", L"x-schema:DTMInformationSchema.xml");
    const CXmlDocument document = GetXMLLoader().LoadFromString(xml, false, namespaces);
    const auto read = [&](std::wstring_view name, std::optional<std::uint8_t> fallback = {}) {
        const std::wstring text = CXMLUtilities::GetAttributeValue(document, L"//fdtvers:FDTVersion", name, !fallback);
        return fallback && text.empty() ? *fallback : CConversions::StringToByte(text);
    };

    const VersionNumber version{read(L"major"), read(L"minor"), read(L"release", kFdt121.release)};
    read(L"build", 0); // must be a number, whichever
    return version;
}

FdtVersion ToFdtVersion(VersionNumber number)
{
    if (number == kFdt12)
        return FdtVersion::Fdt12;
    if (number == kFdt121)
        return FdtVersion::Fdt121;
    throw CBaseException(L"CDTMBase::_Environment2", ErrorCode::UnsupportedFdtVersion);
}

} // namespace

HRESULT CDTMBase::_Environment(BSTR systemTag, IFdtContainer* container, VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_Environment", CallCondition::Environment).Answer(result, [&](CDTMBaseImpl& impl) {
        EnterEnvironment(impl, systemTag, container);
        return true;
    });
}

HRESULT CDTMBase::_Environment2(BSTR systemTag, IFdtContainer* container, BSTR fdtVersion, VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_Environment2").Answer(result, [&](CDTMBaseImpl& impl) {
        if (!container)
            return false;
        VerifyCondition(CallCondition::Environment2);
        if (com::View(fdtVersion).empty())
            return false;
        impl.SetFdtVersion(ToFdtVersion(ReadVersionNumber(com::View(fdtVersion))));
        EnterEnvironment(impl, systemTag, container);
        return true;
    });
}

void CDTMBase::EnterEnvironment(CDTMBaseImpl& impl, BSTR systemTag, IFdtContainer* container)
{
    impl.SetSystemTag(com::ToString(systemTag));
    impl.SetContainer(container);
    LoadSchemaCache();
    // A stored DTM has its device type already; a new one waits for it.
    SetState(GetState() == DtmState::NewCreated ? DtmState::NewEnabled : DtmState::Running, false, {});
}

void CDTMBase::LoadSchemaCache()
{
    const std::wstring folder = Impl()->GetSchemaPath();
    if (!folder.empty())
        GetXMLLoader().AddSchemasOfFolder(folder, true);
}

HRESULT CDTMBase::_InitNew(BSTR deviceType, VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_InitNew", CallCondition::InitNew);
    return call.Answer(result, [&](CDTMBaseImpl& impl) {
        CDeviceType type(com::ToString(deviceType), this);
        if (!Callback_IsDeviceTypeSupported(type)) {
            SignalErrorText(ErrorCode::DeviceTypeNotSupported);
            LogError(call.Tag(), call.Where(), L"Device type was not accepted!", com::View(deviceType));
            return false;
        }
        Callback_SetDeviceType(type);
        impl.SetDeviceType(type);
        SetState(DtmState::Running, false, {});
        // The frame stores a new DTM without being asked, and nobody else can hold its lock yet.
        impl.GetPersistenceManager().Publish(false, true);
        return true;
    });
}

HRESULT CDTMBase::_Config(BSTR userInfo, VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_Config", CallCondition::Config).Answer(result, [&](CDTMBaseImpl& impl) {
        impl.SetUserInfo(com::ToString(userInfo));
        SetState(DtmState::Configured, false, {});
        return true;
    });
}

HRESULT CDTMBase::_SetCommunication(IFdtCommunication* communication, VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_SetCommunication", CallCondition::SetCommunication);
    return call.Answer(result, [&](CDTMBaseImpl& impl) {
        impl.SetCommunication(communication);
        SetState(DtmState::CommunicationSet, false, {});
        if (LogFailuresOr(false, {}, call.Tag(), [&] { return Callback_SetCommunication(); }))
            return true;
        LeaveCommunication(impl);
        return false;
    });
}

HRESULT CDTMBase::_PrepareToReleaseCommunication(VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_PrepareToReleaseCommunication", CallCondition::PrepareToReleaseCommunication);
    return call.Answer(result, [&](CDTMBaseImpl&) {
        VerifyNotBusy(call.Where());
        bool willSignalLater = false;
        if (!Callback_PrepareToReleaseCommunication(willSignalLater))
            return false;
        if (!willSignalLater)
            SignalPreparedToReleaseCommunication();
        return true;
    });
}

HRESULT CDTMBase::_ReleaseCommunication(VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_ReleaseCommunication", CallCondition::ReleaseCommunication);
    return call.Answer(result, [&](CDTMBaseImpl& impl) {
        if (!Callback_ReleaseCommunication())
            return false;
        LeaveCommunication(impl);
        return true;
    });
}

void CDTMBase::LeaveCommunication(CDTMBaseImpl& impl)
{
    impl.SetCommunication(nullptr);
    SetState(DtmState::Configured, false, {});
}

HRESULT CDTMBase::_PrepareToDelete(VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_PrepareToDelete", CallCondition::PrepareToDelete);
    return call.Answer(result, [&](CDTMBaseImpl& impl) {
        VerifyNotBusy(call.Where());
        if (!Callback_PrepareToDelete())
            return false;
        if (impl.GetUIManager().HasOpenUserInterfaces())
            throw CBaseException(call.Where(), ErrorCode::DtmHasOpenViews);
        SetState(DtmState::Destroyed, false, {});
        return true;
    });
}

void CDTMBase::VerifyNotBusy(const Location& location) const
{
    if (IsBusy())
        throw CBaseException(location, ErrorCode::DtmBusy);
}

HRESULT CDTMBase::_SetLanguage(long languageId, VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_SetLanguage", CallCondition::SetLanguage).Answer(result, [&](CDTMBaseImpl& impl) {
        const std::wstring language = CConversions::LongToString(languageId);
        if (language != GetLanguage()) {
            Callback_SetLanguage(language);
            impl.SetLanguage(language);
            SignalFunctionChanged(); // the names of the functions follow the language
        }
        return true;
    });
}

HRESULT CDTMBase::_SetSystemGuiLabel(BSTR label, VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_SetSystemGuiLabel", CallCondition::SetSystemGuiLabel);
    return call.Answer(result, [&](CDTMBaseImpl&) {
        SetSystemGuiLabel(com::ToString(label));
        return true;
    });
}
