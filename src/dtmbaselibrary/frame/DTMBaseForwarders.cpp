// The library's interfaces as the derived DTM and its channels see them.

#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/frame/DTMBaseImpl.h"
#include "interfaces/Fdt.h"

namespace {

// A worker thread may still be at work when the DTM is terminated: it gets an empty result.
template <class Method, class... Arguments>
auto Forward(const std::shared_ptr<CDTMBaseImpl>& impl, Method method, Arguments&&... arguments)
{
    using Result = std::invoke_result_t<Method, CDTMBaseImpl&, Arguments...>;
    return impl ? ((*impl).*method)(std::forward<Arguments>(arguments)...) : Result();
}

} // namespace

void CDTMBase::SignalParameterChanged()
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalParameterChanged);
}

bool CDTMBase::SignalSaveRequest()
{
    return Forward(FindImpl(), &CDTMBaseImpl::SignalSaveRequest);
}

void CDTMBase::SignalFunctionChanged()
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalFunctionChanged);
}

void CDTMBase::SignalFunctionFinished(const std::wstring& invokeId, bool success)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalFunctionFinished, invokeId, success);
}

void CDTMBase::SingalApplicationClosed(const std::wstring& invokeId)
{
    Forward(FindImpl(), &CDTMBaseImpl::SingalApplicationClosed, invokeId);
}

void CDTMBase::SignalPreparedToRelease()
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalPreparedToRelease);
}

void CDTMBase::SignalScanResponse(const std::wstring& invokeId, const std::wstring& response)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalScanResponse, invokeId, response);
}

void CDTMBase::SignalError(const std::wstring& message)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalError, message);
}

void CDTMBase::SignalOnlineStateChanged(bool online)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalOnlineStateChanged, online);
}

void CDTMBase::SignalPreparedToReleaseCommunication()
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalPreparedToReleaseCommunication);
}

void CDTMBase::SignalProgress(const std::wstring& title, short percentage, bool show)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalProgress, title, percentage, show);
}

void CDTMBase::SignalUploadFinished(const std::wstring& invokeId, bool success)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalUploadFinished, invokeId, success);
}

void CDTMBase::SignalDownloadFinished(const std::wstring& invokeId, bool success)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalDownloadFinished, invokeId, success);
}

void CDTMBase::SignalPrint(int functionId, bool check)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalPrint, functionId, check);
}

bool CDTMBase::SignalAuditTrailTransaction(bool start)
{
    return Forward(FindImpl(), &CDTMBaseImpl::SignalAuditTrailTransaction, start);
}

void CDTMBase::SignalAuditTrailEvent(const std::wstring& document)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalAuditTrailEvent, document);
}

void CDTMBase::SignalExplorerViewEventA(const std::wstring& first, const std::wstring& second)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalExplorerViewEventA, first, second);
}

void CDTMBase::SignalExplorerViewEventB(const std::wstring& first, const std::wstring& second)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalExplorerViewEventB, first, second);
}

void CDTMBase::SignalExplorerViewEventC(const std::wstring& first, const std::wstring& second)
{
    Forward(FindImpl(), &CDTMBaseImpl::SignalExplorerViewEventC, first, second);
}

bool CDTMBase::OpenActiveXRequest(const std::wstring& functionCall)
{
    return Forward(FindImpl(), &CDTMBaseImpl::OpenActiveXRequest, functionCall);
}

bool CDTMBase::CloseActiveXRequest(const std::wstring& invokeId, bool decoupled)
{
    return Forward(FindImpl(), &CDTMBaseImpl::CloseActiveXRequest, invokeId, decoupled);
}

std::function<void()> CDTMBase::PrepareCloseActiveXRequest(const std::wstring& invokeId)
{
    return Forward(FindImpl(), &CDTMBaseImpl::PrepareCloseActiveXRequest, invokeId);
}

bool CDTMBase::LockDataSet()
{
    return Forward(FindImpl(), &CDTMBaseImpl::LockDataSet);
}

bool CDTMBase::UnlockDataSet()
{
    return Forward(FindImpl(), &CDTMBaseImpl::UnlockDataSet);
}

com::Ptr<IUnknown> CDTMBase::GetDTMForSystemTag(const std::wstring& systemTag)
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetDTMForSystemTag, systemTag);
}

bool CDTMBase::ReleaseDTMForSystemTag(const std::wstring& systemTag)
{
    return Forward(FindImpl(), &CDTMBaseImpl::ReleaseDTMForSystemTag, systemTag);
}

bool CDTMBase::IsProtocolRequired(const std::wstring& childSystemTag, const std::wstring& protocolId)
{
    return Forward(FindImpl(), &CDTMBaseImpl::IsProtocolRequired, childSystemTag, protocolId);
}

void CDTMBase::GetLinkedDTMs(const std::wstring& parentSystemTag, const std::wstring& channelPath,
                             std::vector<std::wstring>& systemTags)
{
    Forward(FindImpl(), &CDTMBaseImpl::GetLinkedDTMs, parentSystemTag, channelPath, systemTags);
}

std::wstring CDTMBase::UserDialog(const std::wstring& userDialog)
{
    return Forward(FindImpl(), &CDTMBaseImpl::UserDialog, userDialog);
}

com::Ptr<IFdtContainer> CDTMBase::GetFrameInterface()
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetFrameInterface);
}

void CDTMBase::GetChildren(const std::wstring& channelName, std::vector<std::wstring>& systemTags)
{
    Impl()->GetChildren(channelName, systemTags);
}

void CDTMBase::DeleteChild(const std::wstring& channelName, const std::wstring& childSystemTag)
{
    Impl()->DeleteChild(channelName, childSystemTag);
}

std::wstring CDTMBase::CreateChild(const std::wstring& channelName, const std::wstring& childDescription)
{
    return Impl()->CreateChild(channelName, childDescription);
}

void CDTMBase::SetState(DtmState state, bool force, const std::wstring& context)
{
    Forward(FindImpl(), &CDTMBaseImpl::SetState, state, force, context);
}

void CDTMBase::SetDataSetState(DataSetState state)
{
    Forward(FindImpl(), &CDTMBaseImpl::SetDataSetState, state);
}

void CDTMBase::SetIsCommunicating(CommunicationActivity activity)
{
    if (const auto impl = FindImpl())
        impl->SetIsCommunicating(activity);
}

void CDTMBase::SetIsCommunicating(bool communicating)
{
    if (const auto impl = FindImpl())
        impl->SetIsCommunicating(communicating);
}

DtmState CDTMBase::GetState() const
{
    const auto impl = FindImpl();
    return impl ? impl->GetState() : DtmState::Zombie;
}

DataSetState CDTMBase::GetDataSetState() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetDataSetState);
}

void CDTMBase::VerifyCondition(OutgoingCondition condition) const
{
    Impl()->VerifyCondition(condition);
}

void CDTMBase::VerifyCondition(CallCondition condition) const
{
    Impl()->VerifyCondition(condition);
}

bool CDTMBase::IsBusy() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::IsBusy);
}

void CDTMBase::SetBusy(bool busy)
{
    Forward(FindImpl(), &CDTMBaseImpl::SetBusy, busy);
}

std::wstring CDTMBase::GetTag() const
{
    return Callback_GetTag();
}

std::wstring CDTMBase::GetSystemTag() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetSystemTag);
}

std::wstring CDTMBase::GetVersionInfo() const
{
    return Callback_GetVersionInfo();
}

bool CDTMBase::IsPrivateDialogEnabled() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::IsPrivateDialogEnabled);
}

void CDTMBase::CanOpenPrivateDialog(bool enabled)
{
    Forward(FindImpl(), &CDTMBaseImpl::CanOpenPrivateDialog, enabled);
}

bool CDTMBase::IsFdtVersion121() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::IsFdtVersion121);
}

std::wstring CDTMBase::GetSystemGuiLabel() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetSystemGuiLabel);
}

void CDTMBase::SetSystemGuiLabel(const std::wstring& label)
{
    Forward(FindImpl(), &CDTMBaseImpl::SetSystemGuiLabel, label);
}

void CDTMBase::SetIsModifiedInDevice(bool modified)
{
    Forward(FindImpl(), &CDTMBaseImpl::SetIsModifiedInDevice, modified);
}

bool CDTMBase::GetIsModifiedInDevice() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetIsModifiedInDevice);
}

std::wstring CDTMBase::GetLanguage() const
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetLanguage);
}

com::Ptr<IFdtCommunication> CDTMBase::GetCommunication()
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetCommunication);
}

com::Ptr<IDtmEvents> CDTMBase::GetDtmEvents()
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetDtmEvents);
}

com::Ptr<IDtmEvents2> CDTMBase::GetFrameExtensionA()
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetFrameExtensionA);
}

com::Ptr<IScanResponseFrame> CDTMBase::GetFrameExtensionB()
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetFrameExtensionB);
}

com::Ptr<IDtmAuditTrailEvents> CDTMBase::GetFdtFrameInterface()
{
    return Forward(FindImpl(), &CDTMBaseImpl::GetFdtFrameInterface);
}
