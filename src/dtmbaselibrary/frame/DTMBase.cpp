/*
 * Runs the life of a DTM object and gives access to its parts. Initialize publishes an
 * implementation object in m_impl and Terminate takes it out again; in between, most methods here
 * fetch it through Impl and forward to it. A DTM that is given a reference to itself also gets a
 * message window, which must exist before the implementation is initialized and go after it has
 * terminated.
 */
#include "dtmbaselibrary/frame/DTMBase.h"

#include "dtmbaselibrary/communication/Channel.h"
#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/Log.h"
#include "dtmbaselibrary/frame/DTMBaseImpl.h"
#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"

#include <utility>

namespace {

constexpr wchar_t kDefaultLanguage[] = L"1033";

} // namespace

CDTMBase::CDTMBase() = default;

CDTMBase::~CDTMBase()
{
    // The derived object is already destroyed here, so its overrides can no longer supply a tag.
    LogLibraryTrace({}, L"CDTMBase::~CDTMBase");
    DestroyMessageDecoupler();
}

bool CDTMBase::Initialize(HINSTANCE module, IDtm* self)
{
    if (self)
        m_releaseStrategy = ReleaseStrategy::PostedMessage;
    return Start(module, self);
}

bool CDTMBase::Initialize(HINSTANCE module)
{
    m_releaseStrategy = ReleaseStrategy::ReleaseThread;
    return Start(module, nullptr);
}

bool CDTMBase::Start(HINSTANCE module, IDtm* self)
{
    const auto tag = [this] { return GetTag(); };
    // The order matters: the implementation is handed m_decoupler, so the window comes first.
    // Callback_PreInitialize runs before there is an implementation, so accessors that need one
    // throw inside that hook. The implementation is published before its own Initialize, so that
    // calls coming back to the DTM meanwhile find it.
    const bool started = LogFailures({}, tag, [&] {
        if (self) {
            CreateMessageDecoupler();
            ExchangeSelfReference(self);
        }
        Callback_PreInitialize();
        ExchangeImpl(std::make_shared<CDTMBaseImpl>());
        Impl()->Initialize(this, this, module, m_decoupler);
    });

    if (started) {
        // A DTM without its texts still works.
        LogFailures({}, tag, [&] {
            std::wstring language = GetLanguageSupport()->GetLanguageId();
            if (language.empty())
                language = kDefaultLanguage;
            Callback_SetLanguage(language);
            Impl()->SetLanguage(language);
        });
    }
    LogLibraryTrace(tag, L"CDTMBase::Initialize");

    if (!started) {
        // The self-reference goes last because dropping it may destroy this object; afterwards
        // only a local variable is read.
        Terminate();
        ReleaseSelfReference();
    }
    return started;
}

void CDTMBase::Terminate()
{
    const auto tag = [this] { return GetTag(); };
    LogLibraryTrace(tag, L"CDTMBase::Terminate");
    LogFailures({}, tag, [&] {
        // The implementation is taken out before it is terminated, so new calls through Impl
        // already throw while it winds down, and the local pointer keeps it alive until then. A
        // second Terminate finds null and skips this step.
        if (const auto impl = ExchangeImpl(nullptr))
            impl->Terminate();
    });
    DestroyMessageDecoupler();
}

void CDTMBase::CreateMessageDecoupler()
{
    auto decoupler = std::make_unique<CMessageDecoupler>();
    // Without the window the DTM could never answer PrepareToRelease.
    if (!decoupler->Create(this))
        throw CBaseException(L"CDTMBase::CreateMessageDecoupler", ErrorCode::CannotCreateObject, L"CMessageDecoupler");
    // Ownership passes to the window only once it exists; when Create fails, the unique_ptr still
    // deletes the object.
    m_decoupler = decoupler.release();
}

void CDTMBase::DestroyMessageDecoupler()
{
    // The member is cleared first, so a repeated call does nothing. The sink is forgotten before
    // DestroyWindow, which sends messages to the window while it runs. Windows lets only the
    // thread that created a window destroy it.
    if (CMessageDecoupler* decoupler = std::exchange(m_decoupler, nullptr)) {
        decoupler->ForgetSink();
        DestroyWindow(decoupler->GetHandle());
    }
}

std::shared_ptr<CDTMBaseImpl> CDTMBase::ExchangeImpl(std::shared_ptr<CDTMBaseImpl> impl)
{
    const CAutoLock lock(m_lifeLock);
    return std::exchange(m_impl, std::move(impl));
}

std::shared_ptr<CDTMBaseImpl> CDTMBase::FindImpl() const
{
    const CAutoLock lock(m_lifeLock);
    return m_impl;
}

std::shared_ptr<CDTMBaseImpl> CDTMBase::Impl() const
{
    auto impl = FindImpl();
    if (!impl)
        throw CBaseException(L"CDTMBase::Impl", ErrorCode::NotInitialized);
    return impl;
}

std::weak_ptr<void> CDTMBase::GetLifetime() const
{
    // This watches the shared count of the implementation, so a member held from the accessors
    // below delays the expiry. Without an implementation it is expired from the start.
    return FindImpl();
}

com::Ptr<IDtm> CDTMBase::ExchangeSelfReference(IDtm* self)
{
    const CAutoLock lock(m_lifeLock);
    return std::exchange(m_self, self);
}

com::Ptr<IDtm> CDTMBase::GetSelfReference() const
{
    const CAutoLock lock(m_lifeLock);
    return m_self;
}

void CDTMBase::ReleaseSelfReference()
{
    ExchangeSelfReference(nullptr);
}

void CDTMBase::SetFdtVersion(FdtVersion version)
{
    Impl()->SetFdtVersion(version);
}

void CDTMBase::RegisterLibraryNotification(LibraryNotification kind, bool enable)
{
    Impl()->RegisterLibraryNotification(kind, enable);
}

std::shared_ptr<CUIManager> CDTMBase::GetUIManager() const
{
    const auto impl = Impl();
    // The pointer leads to the manager but shares the count of the implementation that contains
    // it. The four accessors below do the same.
    return {impl, &impl->GetUIManager()};
}

std::shared_ptr<CFunctionManager> CDTMBase::GetFunctionManager() const
{
    const auto impl = Impl();
    return {impl, &impl->GetFunctionManager()};
}

std::shared_ptr<CPersistenceManager> CDTMBase::GetPersistenceManager() const
{
    const auto impl = Impl();
    return {impl, &impl->GetPersistenceManager()};
}

std::shared_ptr<CDTMStateMachine> CDTMBase::GetStateMachine() const
{
    const auto impl = Impl();
    return {impl, &impl->GetStateMachine()};
}

std::shared_ptr<CDeviceType> CDTMBase::GetDeviceType() const
{
    const auto impl = Impl();
    return {impl, &impl->GetDeviceType()};
}

com::Ptr<IFdtChannelCollection> CDTMBase::OnCreateChannelCollection()
{
    com::Ptr<IFdtChannelCollection> collection;
    // Guard turns an exception into an HRESULT, so that each failure, a missing interface
    // included, leaves as the one library exception below.
    const HRESULT created = com::Guard([&] {
        const auto object = com::CreateInstance<IUnknown>(__uuidof(ChannelDictionary), CLSCTX_ALL);
        com::Check(OleRun(object.Get()));
        collection = object.As<IFdtChannelCollection>();
    });
    if (FAILED(created) || !collection) {
        throw CBaseException(L"CDTMBase::OnCreateChannelCollection", ErrorCode::CannotCreateComObject,
                             L"CChannelDictionary");
    }
    return collection;
}

com::Ptr<IFdtChannel> CDTMBase::CreateChannel(ChannelKind kind, CDTMBase& owner, IJobHandlerBase* jobHandler,
                                              CChannelCallbackBase* callback, long channelNumber)
{
    com::Ptr<CChannel> channel;
    // Only the construction is covered by the log and the null result; an exception from
    // Initialize below reaches the caller.
    if (!LogFailures(
            L"CDTMBase::CreateChannel", [this] { return GetTag(); }, [&] { channel = com::Make<CChannel>(); }))
        return nullptr;
    channel->Initialize(kind, owner, jobHandler, callback, channelNumber);
    return channel;
}

void CDTMBase::AddChannel(const std::wstring& name, IFdtChannel* channel)
{
    Impl()->AddChannel(name, channel);
}

com::Ptr<IFdtChannelCollection> CDTMBase::GetChannelCollection()
{
    return Impl()->GetChannelCollection();
}

void CDTMBase::ClearChannels()
{
    Impl()->ClearChannels();
}

void CDTMBase::SignalErrorText(ErrorCode code)
{
    // The exception is built only for its text and is not thrown.
    SignalError(CBaseException({}, code).GetErrorText());
}
