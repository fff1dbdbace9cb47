#include "dtmbaselibrary/frame/FdtVersionExtender.h"

#include "dtmbaselibrary/frame/DtmState.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"

#include <algorithm>

namespace {

struct OutgoingRule
{
    OutgoingCondition condition;
    std::wstring_view name;
    StateSet allowedIn; // by an FDT 1.2.1 frame
};

constexpr StateSet kOnline{DtmState::Online};
constexpr StateSet kFromEnabledOrLoaded = StateSet{DtmState::ExistingCreated} | kFromNewEnabled;

using enum OutgoingCondition;

constexpr OutgoingRule kRules[] = {
    {GetXMLSchemaPath, L"IFdtContainer::GetXMLSchemaPath", kFromEnabledOrLoaded},
    {LockDataSet, L"IFdtContainer::LockDataSet", kFromRunning},
    {SaveRequest, L"IFdtContainer::SaveRequest", kFromRunning},
    {UnlockDataSet, L"IFdtContainer::UnlockDataSet", kFromRunning},
    {OnApplicationClosed, L"IDtmEvents::OnApplicationClosed", kFromRunning},
    {OnDownloadFinished, L"IDtmEvents::OnDownloadFinished", kOnline},
    {OnErrorMessage, L"IDtmEvents::OnErrorMessage", kFromEnabledOrLoaded},
    {OnFunctionChanged, L"IDtmEvents::OnFunctionChanged", kFromRunning},
    {OnChannelFunctionChanged, L"IDtmEvents::OnChannelFunctionChanged", kFromRunning},
    {OnInvokedFunctionFinished, L"IDtmEvents::OnInvokedFunctionFinished", kFromRunning},
    {OnNavigation, L"IDtmEvents::OnNavigation", kFromConfigured},
    {OnOnlineStateChanged, L"IDtmEvents::OnOnlineStateChanged", kCommunicationStates},
    {OnParameterChanged, L"IDtmEvents::OnParameterChanged", kFromRunning},
    {OnPreparedToRelease, L"IDtmEvents::OnPreparedToRelease", {DtmState::Zombie}},
    {OnPreparedToReleaseCommunication, L"IDtmEvents::OnPreparedToReleaseCommunication", kCommunicationStates},
    {OnPrint, L"IDtmEvents::OnPrint", kFromRunning},
    {OnProgress, L"IDtmEvents::OnProgress", kFromConfigured},
    {OnScanResponse, L"IDtmEvents::OnScanResponse", kOnline},
    {OnUploadFinished, L"IDtmEvents::OnUploadFinished", kOnline},
    {DtmAuditTrailEvents, L"IDtmAuditTrailEvents", kFromConfigured},
    {FdtActiveX, L"IFdtActiveX", kFromRunning},
    {FdtActiveX2, L"IFdtActiveX2", kFromRunning},
    {FdtBulkData, L"IFdtBulkData", kFromNewEnabled},
    {FdtDialog, L"IFdtDialog", kFromRunning},
    {FdtTopology, L"IFdtTopology", kFromConfigured},
    {OnItemListResponse, L"IDtmSingleDeviceDataAccessEvents::OnItemListResponse", kFromConfigured},
    {OnDeviceItemListChanged, L"IDtmSingleDeviceDataAccessEvents::OnDeviceItemListChanged", kFromConfigured},
    {OnReadResponse, L"IDtmSingleDeviceDataAccessEvents::OnReadResponse", kDeviceAccessStates},
    {OnWriteResponse, L"IDtmSingleDeviceDataAccessEvents::OnWriteResponse", kDeviceAccessStates},
    {DtmSingleInstanceDataAccessEvents, L"IDtmSingleInstanceDataAccessEvents", kFromConfigured},
};

const OutgoingRule* FindRule(OutgoingCondition condition)
{
    const auto rule = std::ranges::find(kRules, condition, &OutgoingRule::condition);
    return rule == std::end(kRules) ? nullptr : rule;
}

} // namespace

std::wstring CFdtVersionExtenderBase::GetConditionName(OutgoingCondition condition) const
{
    const auto* rule = FindRule(condition);
    return std::wstring(rule ? rule->name : L"? Unknown Condition ?");
}

bool CFdtVersionExtender_1_2_1::IsConditionSupported(OutgoingCondition condition) const
{
    const auto* rule = FindRule(condition);
    return rule && rule->allowedIn.Contains(Status().GetState());
}
