/*
 * Drives one DTM through start-up, communication, saving and release, in the order its state
 * machine expects. Requests go to the DTM through Ask and AskText, while its answers by event come
 * back through hooks on the container, which set flags in the frame. The release steps pump
 * messages until the matching flag is set, so they depend on those hooks. Saving works the same
 * way: a request from the DTM marks a save as pending, and a successful save replaces the project
 * and clears the mark.
 */
#include "tools/frame/Frame.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "tools/frame/Ask.h"

#include <ocidl.h>
#include <stdexcept>

namespace frame {
namespace {

void Require(bool agreed, const std::string& step)
{
    if (!agreed)
        throw std::runtime_error("The DTM refused " + step);
}

} // namespace

// The container is built from m_options, so m_options must stay declared before it. The hooks
// capture this, which is why the destructor clears them: a container that outlives the frame would
// otherwise call into a destroyed object.
Frame::Frame(com::Ptr<IDtm> dtm, FrameOptions options)
    : m_options(std::move(options)), m_container(com::Make<Container>(m_options.version)), m_dtm(std::move(dtm))
{
    m_container->On(Call::SaveRequest, [this](const Event&) { OnSaveRequest(); });
    m_container->On(Call::OnPreparedToRelease, [this](const Event&) { m_preparedToRelease = true; });
    m_container->On(Call::OnPreparedToReleaseCommunication,
                    [this](const Event&) { m_preparedToReleaseCommunication = true; });
}

Frame::~Frame()
{
    // Ask throws on a failure code, and an exception that left a destructor would end the process.
    com::Guard([&] { ReleaseInAnyState(); });
    // The container may live on in a DTM that would not go.
    m_container.Get()->ClearHooks();
}

com::Ptr<IFdtChannel> Frame::Channel() const
{
    com::Ptr<IFdtChannelCollection> channels;
    com::Check(DtmAs<IDtmChannel>()->GetChannels(channels.Put()));
    // The collection is asked for item 1, not 0.
    com::Variant first(1);
    com::Ptr<IFdtChannel> channel;
    com::Check(channels->get_Item(&first, channel.Put()));
    return channel;
}

// Each step needs the one before it, and the first refusal ends the start-up with an exception
// that names the step. The DTM is then left half started, a state the destructor copes with.
void Frame::StartNew()
{
    Require(SUCCEEDED(CreateDataSet()), "IPersistStreamInit::InitNew");
    Require(Environment(), "Environment");
    Require(InitNew(), "InitNew");
    Require(Config(), "Config");
}

void Frame::StartStored(const Bytes& dataSet)
{
    Require(SUCCEEDED(Load(dataSet)), "IPersistStreamInit::Load");
    Require(Environment(), "Environment");
    Require(Config(), "Config");
}

HRESULT Frame::CreateDataSet()
{
    return DtmAs<IPersistStreamInit>()->InitNew();
}

HRESULT Frame::Load(const Bytes& dataSet)
{
    // The project is replaced before the DTM has answered, so it holds the new data set even when
    // loading fails.
    m_project = dataSet;
    return DtmAs<IPersistStreamInit>()->Load(ProjectStream(dataSet).Get());
}

bool Frame::Environment()
{
    const com::Bstr systemTag(m_options.systemTag);
    // FDT 1.2 has only IDtm::Environment; the later version uses IDtm2, whose call also carries
    // the version document.
    if (m_options.version == Version::Fdt12)
        return Ask(m_dtm, &IDtm::Environment, systemTag, m_container.Get());
    return Ask(DtmAs<IDtm2>(), &IDtm2::Environment2, systemTag, m_container.Get(),
               com::Bstr(VersionDocument(m_options.version)));
}

bool Frame::InitNew()
{
    return Ask(m_dtm, &IDtm::InitNew,
               com::Bstr(m_options.deviceType.empty() ? GetInformation() : m_options.deviceType));
}

bool Frame::Config()
{
    return Ask(m_dtm, &IDtm::Config, com::Bstr(UserInformationDocument(m_options.userLevel)));
}

bool Frame::SetCommunication(IFdtCommunication* parent)
{
    const bool agreed = Ask(m_dtm, &IDtm::SetCommunication, parent);
    // A refusal leaves the flag as it was, so communication set earlier still gets released.
    m_communicationSet |= agreed;
    return agreed;
}

bool Frame::ReleaseCommunication()
{
    // Cleared before the request, because the event may arrive during the
    // PrepareToReleaseCommunication call itself, and an old event must not count for a second
    // release.
    m_preparedToReleaseCommunication = false;
    const bool released = Ask(m_dtm, &IDtm::PrepareToReleaseCommunication) &&
                          PumpUntil([&] { return m_preparedToReleaseCommunication; }) &&
                          Ask(m_dtm, &IDtm::ReleaseCommunication);
    // The flag drops only when all three steps succeeded; after a refusal or a timeout it stays,
    // and a later Release tries again.
    m_communicationSet &= !released;
    return released;
}

bool Frame::Release()
{
    if (m_communicationSet && !ReleaseCommunication())
        return false;
    // Unlike the communication flag, this one is never reset. If the event came after an earlier
    // attempt had timed out, the next call skips the request and just drops the reference.
    if (!m_preparedToRelease &&
        !(Ask(m_dtm, &IDtm::PrepareToRelease) && PumpUntil([&] { return m_preparedToRelease; })))
        return false;
    m_dtm.Reset();
    return true;
}

// The owner may have stopped half-way through the start-up, or have called the DTM itself, so the state is not known.
// Each of these steps is refused unless it is the one that leads towards the release.
void Frame::ReleaseInAnyState()
{
    // Lets events that are already on their way arrive before the log is examined.
    PumpPending();
    // There is nothing to do without a DTM or once it has reported itself prepared; without
    // IDtmEvents its report could not arrive and the wait would be in vain.
    if (!m_dtm || Events().Count(Call::OnPreparedToRelease) > 0 || !m_container->OffersInterface(__uuidof(IDtmEvents)))
        return;
    m_container->Agree(Call::OnPreparedToReleaseCommunication);
    m_container->Agree(Call::OnPreparedToRelease);
    if (Release())
        return;

    // The answers are ignored on purpose, since some of these steps are expected to be refused.
    CreateDataSet();
    Environment();
    Config();
    ReleaseCommunication();
    // Otherwise Release would stop at its first check if the communication could not be released,
    // and never reach PrepareToRelease.
    m_communicationSet = false;
    Release();
}

Bytes Frame::Save()
{
    com::Check(TrySave());
    return m_project;
}

HRESULT Frame::TrySave()
{
    const ProjectStream stream;
    // TRUE tells the DTM to clear its dirty flag. A failed save leaves both the project and the
    // pending mark untouched.
    const HRESULT result = DtmAs<IPersistStreamInit>()->Save(stream.Get(), TRUE);
    if (SUCCEEDED(result)) {
        m_project = stream.Contents();
        m_savePending = false;
    }
    return result;
}

void Frame::OnSaveRequest()
{
    // Set first, because TrySave clears it on success; when saving is put off or fails, the
    // request stays visible in IsSavePending.
    m_savePending = true;
    if (m_options.saving == Saving::AtOnce && m_dtm)
        TrySave();
}

std::wstring Frame::GetInformation() const
{
    return AskText(DtmAs<IDtmInformation>(), &IDtmInformation::GetInformation);
}

std::wstring Frame::GetFunctions() const
{
    return AskText(m_dtm, &IDtm::GetFunctions, com::Bstr(OperationPhaseDocument()));
}

std::wstring Frame::GetParameters() const
{
    return AskText(DtmAs<IDtmParameter>(), &IDtmParameter::GetParameters, com::Bstr(L"FDT"));
}

bool Frame::SetParameters(std::wstring_view document) const
{
    return Ask(DtmAs<IDtmParameter>(), &IDtmParameter::SetParameters, com::Bstr(L"FDT"), com::Bstr(document));
}

bool Frame::AttachChild(const com::Ptr<DeviceDtm>& child)
{
    const auto subTopology = ChannelAs<IFdtChannelSubTopology>();
    const com::Bstr systemTag(child->SystemTag());

    // The channel asks the topology for the child before it answers.
    m_container->AddChild(child, AskText(Channel(), &IFdtChannel::GetChannelPath));
    // A refusal, unlike a failure code, comes back as false, and the child added for the question
    // is taken out again.
    if (!Ask(subTopology, &IFdtChannelSubTopology::ValidateAddChild, systemTag)) {
        m_container->RemoveChild(child->SystemTag());
        return false;
    }
    com::Check(subTopology->OnAddChild(systemTag));
    return true;
}

// The reverse order of AttachChild: the child stays in the topology while the channel is asked and
// told, and is removed last.
bool Frame::DetachChild(const std::wstring& systemTag)
{
    const auto subTopology = ChannelAs<IFdtChannelSubTopology>();
    if (!Ask(subTopology, &IFdtChannelSubTopology::ValidateRemoveChild, com::Bstr(systemTag)))
        return false;
    com::Check(subTopology->OnRemoveChild(com::Bstr(systemTag)));
    return m_container->RemoveChild(systemTag);
}

} // namespace frame
