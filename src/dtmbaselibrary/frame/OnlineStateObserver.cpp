#include "dtmbaselibrary/frame/OnlineStateObserver.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/DTMStateMachine.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/frame/UIManager.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace {

using enum DtmState;

constexpr DtmState kObservedStates[] = {Online, CommunicationSet, GoingOffline, GoingOnline, Configured};

constexpr std::wstring_view kTransitionTemplate =
    L"<FDT xmlns='x-schema:DTMStateSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' >"
    L"\t<DtmStateTransition>"
    L"\t\t<PreviousState fdt:dtmStateMachine='' />"
    L"\t\t<CurrentState fdt:dtmStateMachine='' />"
    L"</DtmStateTransition></FDT>";

// A frame that lacks the event interface of its own FDT version counts as a failed call.
template <class Events, class Call>
void Report(const Location& location, IContainerServices& services, const IDTMStatus& status, Call call)
{
    const auto tag = [&] { return status.GetTag(); };
    LogFailures(location, tag, [&] {
        const auto events = com::Query<Events>(services.GetFrameInterface().Get());
        const HRESULT result = events ? call(*events.Get(), com::Bstr(status.GetSystemTag()).Get()) : E_FAIL;
        if (FAILED(result))
            LogError(tag, location, L"Failed!", CConversions::LongToString(result));
    });
}

} // namespace

void COnlineStateObserver::Initialize(CStateTracker* tracker, IContainerServices* services, IDTMStatus* status,
                                      CUIManager* uiManager)
{
    m_tracker = tracker;
    m_services = services;
    m_status = status;
    m_uiManager = uiManager;
    for (const DtmState state : kObservedStates)
        m_triggers.push_back(m_tracker->AddTrigger(state, this));
}

void COnlineStateObserver::Uninitialize()
{
    for (const TriggerId trigger : m_triggers)
        m_tracker->RemoveTrigger(trigger);
    m_triggers.clear();
}

void COnlineStateObserver::OnStateChanged(DtmState oldState, DtmState newState, const std::wstring& context)
{
    // The frame itself leads the DTM into and out of Configured, so it needs no report of that.
    if (oldState != Configured && newState != Configured) {
        if (m_status->IsFdtVersion121()) {
            UseIDtmEvents2(oldState, newState, context);
        } else {
            UseIDtmEvents(oldState, newState);
        }
    }

    const bool aborted = newState == CommunicationSet && !context.empty();
    m_uiManager->BroadcastStatus(L"state", aborted ? L"Aborted" : CDTMStateMachine::GetStateName(newState));
}

void COnlineStateObserver::UseIDtmEvents(DtmState oldState, DtmState newState)
{
    const bool wentOnline = oldState == GoingOnline && newState == Online;
    const bool wentOffline = (oldState == GoingOffline || oldState == Online) && newState == CommunicationSet;
    if (!wentOnline && !wentOffline)
        return;
    const auto call = [&](IDtmEvents& events, BSTR systemTag) {
        return events.OnOnlineStateChanged(systemTag, com::ToVariantBool(wentOnline));
    };
    Report<IDtmEvents>(L"COnlineStateObserver::UseIDtmEvents", *m_services, *m_status, call);
}

void COnlineStateObserver::UseIDtmEvents2(DtmState oldState, DtmState newState, const std::wstring& context)
{
    const auto call = [&](IDtmEvents2& events, BSTR systemTag) {
        return events.OnStateChanged(systemTag, com::Bstr(MakeTransitionDocument(oldState, newState, context)).Get());
    };
    Report<IDtmEvents2>(L"COnlineStateObserver::UseIDtmEvents2", *m_services, *m_status, call);
}

std::wstring COnlineStateObserver::MakeTransitionDocument(DtmState oldState, DtmState newState,
                                                          const std::wstring& context) const
{
    const Location here(L"COnlineStateObserver::MakeTransitionDocument");
    const auto tag = [this] { return m_status->GetTag(); };

    CXmlNode error;
    if (!context.empty()) {
        LogFailures(here, tag, [&] {
            error = GetXMLLoader().LoadFromString(context, false).SelectOne(L"//fdt:CommunicationError");
        });
    }

    const CXmlDocument document = GetXMLLoader().LoadFromString(kTransitionTemplate, false);
    if (error)
        document.SelectOne(L"//DtmStateTransition").Append(error.Clone());
    CXMLUtilities::SetNodeValue(document, L"//PreviousState/@fdt:dtmStateMachine", GetOnlineStateName(oldState));
    CXMLUtilities::SetNodeValue(document, L"//CurrentState/@fdt:dtmStateMachine", GetOnlineStateName(newState));

    std::wstring text = document.Xml();
    LogLibraryTrace(tag, here, text);
    return text;
}

std::wstring COnlineStateObserver::GetOnlineStateName(DtmState state)
{
    switch (state) {
    case GoingOffline:
        return L"goingOffline";
    case Online:
        return L"online";
    case GoingOnline:
        return L"goingOnline";
    case CommunicationSet:
        return L"communicationSet";
    default:
        return {};
    }
}
