#pragma once

#include "dtmbaselibrary/frame/IStateObserver.h"
#include "dtmbaselibrary/frame/StateTracker.h"

#include <vector>

class CUIManager;
class IContainerServices;
class IDTMStatus;

// Reports changes of the communication state to the frame, in the form that its FDT version wants, and to
// the open user interfaces. It runs on whichever thread reports the change.
class COnlineStateObserver : public IStateObserver
{
public:
    void Initialize(CStateTracker* tracker, IContainerServices* services, IDTMStatus* status, CUIManager* uiManager);
    // The owner calls this before the observer goes.
    void Uninitialize();

    void OnStateChanged(DtmState oldState, DtmState newState, const std::wstring& context) override;

private:
    void UseIDtmEvents(DtmState oldState, DtmState newState);
    void UseIDtmEvents2(DtmState oldState, DtmState newState, const std::wstring& context);
    std::wstring MakeTransitionDocument(DtmState oldState, DtmState newState, const std::wstring& context) const;
    static std::wstring GetOnlineStateName(DtmState state);

    IContainerServices* m_services = nullptr;
    CStateTracker* m_tracker = nullptr;
    IDTMStatus* m_status = nullptr;
    CUIManager* m_uiManager = nullptr;
    std::vector<TriggerId> m_triggers;
};
