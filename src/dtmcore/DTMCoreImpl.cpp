// Start-up, set-up and the data set.

#include "dtmcore/DTMCoreImpl.h"

#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/DataSetLock.h"
#include "dtmbaselibrary/frame/DTMStateMachine.h"
#include "dtmbaselibrary/frame/PersistenceManager.h"
#include "dtmbaselibrary/model/DeviceType.h"
#include "dtmbaselibrary/model/DTMInformationDocument.h"
#include "dtmbaselibrary/model/DTMParameterDocument.h"
#include "dtmbaselibrary/model/FunctionManager.h"
#include "dtmcore/DataFiles.h"
#include "dtmcore/Functions.h"
#include "dtmcore/jobs/HartModem.h"
#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"
#include "platform/com/Bstr.h"

namespace {

constexpr wchar_t kChannelName[] = L"HART Channel";
constexpr long kChannelNumber = 0;
// The id and the name go to the channel as a pair in AddHartChannel.
constexpr wchar_t kProtocolId[] = L"036D1498-387B-11D4-86E1-00E0987270B9";
constexpr wchar_t kProtocolName[] = L"HART";

// Used twice for one event: ApplyStoredSettings logs it together with the stored text, and
// OnConfigured shows it to the user.
constexpr wchar_t kUnreadableSettings[] =
    L"The HART settings stored in the project cannot be read, so the default settings are in use. Check them before "
    L"going online. The stored settings are kept until new ones are applied.";

} // namespace

// The factory is declared before the settings, so it is already built when GetSettings is called
// on it here. Swapping the two declarations would call it too early.
CDTMCoreImpl::CDTMCoreImpl() : m_settings(Required(m_factory.GetSettings())) {}

bool CDTMCoreImpl::Initialize(HINSTANCE module, IDtm* self)
{
    // Comes before the base class starts up, so that m_loggerSettings is filled by the time
    // Callback_PreInitialize looks at it.
    ReadLoggerSettings();
    return CDTMBase::Initialize(module, self);
}

void CDTMCoreImpl::Terminate()
{
    // A failure to close the modem is logged and goes no further, so the rest of the shutdown
    // still runs.
    LogFailures(L"CDTMCoreImpl::Terminate", Tag(), [&] { CloseModem(); });
    CDTMBase::Terminate();
    // Let go here and not in the destructor, which may run on a worker thread outside the frame's
    // apartment.
    m_children.Clear();
    m_items.DropTemplates();
}

// The DTM works without its log, and there is nowhere to report why it has none.
void CDTMCoreImpl::ReadLoggerSettings()
{
    // If loading throws, m_loggerSettings stays empty and Callback_PreInitialize leaves the logger
    // as it is.
    com::Guard([&] { m_loggerSettings = LoadLoggerSettings(DataFile::PathOf(DataFile::kLoggerSettings)); });
}

void CDTMCoreImpl::Callback_PreInitialize()
{
    if (m_loggerSettings)
        com::Guard([&] { ConfigureLogger(*m_loggerSettings); });
}

void CDTMCoreImpl::Callback_GetClassID(CLSID* classId)
{
    if (classId)
        *classId = __uuidof(DTMCore);
}

// ---- Set-up ----

bool CDTMCoreImpl::RequireFile(const std::wstring& path)
{
    if (DataFile::Exists(path))
        return true;
    SignalError(L"The DTM information xml file with the path '" + path + L"' doesn't exist on the hard disk.");
    return false;
}

bool CDTMCoreImpl::LoadFunctions(const std::wstring& path)
{
    const CXmlDocument document = CXmlDocument::TryFromFile(path);
    if (!document) {
        SignalError(L"The function xml file with the path '" + path + L"' is invalid.");
        return false;
    }
    GetFunctionManager()->LoadTemplate(document.Xml());
    return true;
}

// A new language loads the texts first and then the functions again. With the language unchanged,
// the functions are loaded only if there are none yet. For example, with "1033" set and the
// functions loaded, another call for "1033" does nothing, while "1031" loads both files. If the
// texts file is missing, the old language and functions stay.
void CDTMCoreImpl::Callback_SetLanguage(const std::wstring& language)
{
    if (language != GetLanguageSupport()->GetLanguageId()) {
        const std::wstring texts = DataFile::PathOf(DataFile::kTexts);
        if (!RequireFile(texts))
            return;
        GetLanguageSupport()->SetLanguageFromFile(texts, language, false);
    } else if (GetFunctionManager()->GetFunctionDocument()) {
        return;
    }

    const std::wstring functions = DataFile::PathOf(DataFile::kFunctions);
    if (RequireFile(functions))
        LoadFunctions(functions);
}

bool CDTMCoreImpl::Callback_IsDeviceTypeSupported(CDeviceType& deviceType)
{
    const auto information = CreateDTMInformationDocument();
    Required(information.get()).LoadTemplateFromFile(DataFile::PathOf(DataFile::kInformation));

    CDeviceType ours;
    // The name alone decides whether the type is supported, and the first entry with that name
    // ends the search. A different version is still accepted but remembered: if a project holds
    // version 1.0 and the entry of the same name says 2.0, the answer is true and OnConfigured
    // later migrates the data set. The loop ends without a match when GetDeviceType finds no entry
    // at the index.
    for (int index = 0; information->GetDeviceType(index, ours); ++index) {
        if (ours.GetVerInfo_Name() != deviceType.GetVerInfo_Name())
            continue;
        if (ours.GetVerInfo_Version() != deviceType.GetVerInfo_Version())
            m_versionMismatch = true;
        return true;
    }
    return false;
}

void CDTMCoreImpl::Callback_SetDeviceType(CDeviceType& deviceType)
{
    // The name of the device type serves as the tag until a stored data set or a parameter
    // document brings another.
    m_tag.SetValue(deviceType.GetVerInfo_Name());
    // Stored projects depend on this order.
    GetPersistenceManager()->RegisterPersistence(&m_tag);
    GetPersistenceManager()->RegisterPersistence(&m_settings.GetStoredText());

    const std::wstring functions = DataFile::PathOf(DataFile::kFunctions);
    // The tag and the settings are registered by now, so a missing file costs the DTM its
    // functions and its channel, but not their place in the data set.
    if (!RequireFile(functions))
        return;
    m_items.LoadTemplates();
    if (!LoadFunctions(functions))
        return;
    RegisterFunctions(*GetFunctionManager(), *GetUIManager());

    RegisterLibraryNotification(LibraryNotification::StateChanged, true);
    const auto states = GetStateMachine();
    // One trigger for each direction between the two states. Both end in OnStateChanged, which
    // tells the frame that the functions have changed.
    states->GetStateTracker().AddTransitionTrigger(DtmState::CommunicationSet, DtmState::Configured, this);
    states->GetStateTracker().AddTransitionTrigger(DtmState::Configured, DtmState::CommunicationSet, this);

    // Private dialogs are allowed only once the channel is there.
    if (AddHartChannel())
        CanOpenPrivateDialog(true);
}

bool CDTMCoreImpl::AddHartChannel()
{
    const auto channel = CreateChannel(ChannelKind::Communication, *this, &m_jobHandler, this, kChannelNumber);
    // The id and the protocol are set through this second interface before AddChannel, so the DTM
    // takes over a channel that is already configured.
    const auto configuration = channel.As<IChannelConfiguration>();
    if (!configuration) {
        SignalError(L"The IFdtChannel does not support IChannelConfigiguration interface");
        return false;
    }
    com::Check(configuration->SetChannelId(com::Bstr(kChannelName)));
    com::Check(configuration->AddSupportedProtocol(com::Bstr(kProtocolId), com::Bstr(kProtocolName)));
    AddChannel(kChannelName, channel.Get());
    return true;
}

// ---- Functions ----

void CDTMCoreImpl::Callback_UpdateFunctions(const CXmlDocument& functions, OperationPhase)
{
    UpdateFunctionStatus(functions, *GetUIManager(), GetStateMachine()->IsCommunicationSet());
}

// The live list comes and goes with the communication.
void CDTMCoreImpl::OnStateChanged(DtmState, DtmState, const std::wstring&)
{
    SignalFunctionChanged();
}

bool CDTMCoreImpl::Callback_ExecuteFunction(long functionId, const std::wstring&, const std::wstring&, bool&)
{
    // Printing is the one function carried out here. Its content is built in
    // Callback_GetDocumentation, which checks for the same id.
    if (functionId != static_cast<long>(FunctionId::Print))
        return false;
    SignalPrint(functionId, true);
    return true;
}

// ---- The data set ----

std::wstring CDTMCoreImpl::Callback_GetTag() const
{
    return m_tag.GetValue();
}

bool CDTMCoreImpl::Callback_SetParameterDocument(CDTMParameterDocument& document)
{
    const Location location = L"CDTMCoreImpl::Callback_SetParameterDocument";
    if (document.GetExportedVariables())
        throw CBaseException(location, ErrorCode::NotSpecified, L"This DTM doesn't support any exported variable.");

    // A document that says nothing of the tag must not erase it.
    constexpr std::wstring_view kTag = L"//dtmPara:DtmDevice/@*[local-name()='tag']";
    if (!document.GetDocumentInterface().SelectOne(kTag))
        throw CBaseException(location, ErrorCode::MissingXmlAttribute, kTag);
    // Reached only after both checks, so a refused document leaves the tag as it was.
    m_tag.SetValue(document.GetTag());
    return true;
}

bool CDTMCoreImpl::ApplyStoredSettings()
{
    const Location location = L"CDTMCoreImpl::ApplyStoredSettings";
    return LogFailures(location, Tag(), [&] {
        // Text that cannot be read is no failure of this method, which still gives true. The flag
        // is set anew at each load and keeps the message for OnConfigured.
        m_reportUnreadableSettings = !m_settings.ApplyStoredText();
        if (m_reportUnreadableSettings)
            LogError(Tag(), location, kUnreadableSettings, m_settings.GetStoredText().WriteToXML());
    });
}

bool CDTMCoreImpl::StoreSettingsInDataSet()
{
    return LogFailures(L"CDTMCoreImpl::StoreSettingsInDataSet", Tag(), [&] {
        // Comes first, so that the published image holds the current settings. Without a device
        // type this is the only step taken.
        m_settings.UpdateStoredText();
        // The frame is given the image, not the parts. There is none before the DTM has its device type.
        if (GetDeviceType()->HasElement())
            GetPersistenceManager()->Publish(false, false);
    });
}

void CDTMCoreImpl::Callback_LibraryNotification(LibraryNotification kind)
{
    // The mismatch was noted in Callback_IsDeviceTypeSupported. Without one, the end of an import
    // needs no work here.
    if (kind == LibraryNotification::EndImportDataSet && m_versionMismatch)
        GetPersistenceManager()->UpdateHeldStream();
    else if (kind == LibraryNotification::StateChanged && GetState() == DtmState::Configured)
        OnConfigured();
}

void CDTMCoreImpl::OnConfigured()
{
    // The exchange reads and clears the flag in one step, so one load gives at most one message,
    // however often the DTM returns to this state.
    if (m_reportUnreadableSettings.exchange(false))
        SignalError(kUnreadableSettings);
    if (m_versionMismatch) {
        // Switched off before the migration because m_versionMismatch stays set: otherwise each
        // later return to Configured would migrate the data set again.
        RegisterLibraryNotification(LibraryNotification::StateChanged, false);
        // A data set that stays in its older form is still good.
        com::Guard([&] { MigrateDataSet(); });
    }
}

void CDTMCoreImpl::MigrateDataSet()
{
    // Without the lock nothing is touched. With it, the data set is marked as modified before it
    // is published.
    if (const CDataSetLock lock{*this}) {
        SignalParameterChanged();
        SetDataSetState(DataSetState::ValidModified);
        lock.PublishAll();
    }
}
