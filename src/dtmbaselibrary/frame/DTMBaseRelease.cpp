// PrepareToRelease, and the ways in which the frame is told that it may let go of the DTM.

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/Thread.h"
#include "dtmbaselibrary/frame/DTMBaseCall.h"

#include <utility>

namespace {

// All that the release thread needs: it outlives the DTM, and touches nothing of it.
struct ReleaseThreadData
{
    com::Ptr<IStream> events;
    std::wstring systemTag;
};

void ReleaseThreadProc(ReleaseThreadData& data)
{
    Sleep(0); // lets PrepareToRelease return first
    com::Ptr<IDtmEvents> events;
    CoGetInterfaceAndReleaseStream(data.events.Detach(), __uuidof(IDtmEvents), events.PutVoid());
    if (events)
        events->OnPreparedToRelease(com::Bstr(data.systemTag));
}

} // namespace

HRESULT CDTMBase::_PrepareToRelease(VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_PrepareToRelease", CallCondition::PrepareToRelease);
    if (!FindImpl())
        return com::Return(result, VARIANT_TRUE);

    return call.Answer(result, [&](CDTMBaseImpl& impl) {
        VerifyNotBusy(call.Where());
        if (!Callback_PrepareToRelease())
            return false;
        impl.GetUIManager().Shutdown();
        PublishIfConfigured();
        // Both steps let the frame in, whose repeated request may have done the rest by now.
        if (GetState() == DtmState::Zombie)
            return true;
        SetState(DtmState::Zombie, false, {});
        call.Trace(L"DTM is in zombie state");
        AnnounceRelease();
        return true;
    });
}

void CDTMBase::PublishIfConfigured()
{
    if (GetState() == DtmState::Configured)
        LockPublishUnlockSequence();
}

void CDTMBase::AnnounceRelease()
{
    switch (m_releaseStrategy) {
    case ReleaseStrategy::Synchronous:
        SignalPreparedToRelease();
        break;
    case ReleaseStrategy::PostedMessage:
        PostAsynchronousRelease();
        break;
    case ReleaseStrategy::ReleaseThread:
        RunPreparedToReleaseStrategyThread();
        break;
    }
}

void CDTMBase::PostAsynchronousRelease()
{
    if (!m_decoupler || !m_decoupler->Post(CMessageDecoupler::kCloseMessage))
        throw CBaseException(L"CDTMBase::PostAsynchronousRelease", L"::PostMessage", GetLastError());
}

void CDTMBase::AsynchronousReleaseDTM()
{
    const Location location = L"CDTMBase::AsynchronousReleaseDTM";
    const auto tag = [this] { return GetTag(); };
    m_decoupler = nullptr; // it deletes itself after this call
    LogLibraryTrace(tag, location);
    LogFailures(location, tag, [&] { SignalPreparedToRelease(); });
    Terminate();
    ReleaseSelfReference();
}

void CDTMBase::RunPreparedToReleaseStrategyThread()
{
    const Location location = L"CDTMBase::RunPreparedToReleaseStrategyThread";
    const com::Ptr<IFdtContainer> frame = GetFrameInterface();
    const com::Ptr<IDtm> keepAlive = GetSelfReference();
    ReleaseThreadData data{nullptr, GetSystemTag()};
    Terminate();
    ReleaseSelfReference();

    const HRESULT marshalled =
        frame ? CoMarshalInterThreadInterfaceInStream(__uuidof(IDtmEvents), frame.Get(), data.events.Put())
              : E_INVALIDARG;
    if (FAILED(marshalled))
        throw CBaseException(location, ErrorCode::ComException, CConversions::LongToString(marshalled));

    const com::Ptr<IStream> events = data.events;
    auto body = [data = std::move(data)]() mutable { ReleaseThreadProc(data); };
    if (!Threading::StartDetachedThread(L"ReleaseThreadProc", Threading::ApartmentMode::SingleThreaded,
                                        std::move(body))) {
        CoReleaseMarshalData(events.Get());
        throw CBaseException(location, ErrorCode::CannotCreateThread);
    }
}

void CDTMBase::OnDecoupledMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == CMessageDecoupler::kForwardMessage)
        CloseActiveXRequest(CDTMBaseImpl::TakePostedInvokeId(wParam), false);
}
