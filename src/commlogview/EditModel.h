#pragma once

#include "uiframework/HartEditModel.h"

class CCommLogDlg;

// The log view's edit model: it turns the DTM's notifications and the four buttons into work on the log dialog.
// Used on the control's thread.
class CEditModel final : public CHartEditModel
{
public:
    void CreateViews() override;
    void UpdateUI(UpdateId id, const std::wstring& text) override;
    void OnHelp(ViewId viewId, HelpContextId helpContextId) override;
    bool OnActionEvent(CActionEvent& event) override;

private:
    // Null once the controller has deleted its views.
    CCommLogDlg* LogDialog() const;

    void AddActions();
    void FollowPermission(const std::wstring& dtmInfo);
    void Help();
};
