#pragma once

#include "guicontrols/GuiFunction.h"
#include "uiframework/HartEditModel.h"

class CHostDialog;
class IEditModelCallback;
struct IHARTGuiCallback;

// The GUI adapter's edit model: it fills the header, creates the host dialog and turns the buttons into work on the
// hosted control. The frame may close the adapter during any call into the DTM, so the host dialog and the areas are
// looked up for each use. Used on the adapter's thread.
class CEditModel final : public CHartEditModel
{
public:
    void SetFunctionId(const std::wstring& functionId) { m_functionId = functionId; }
    void SetStateText(const std::wstring& state) { m_stateText = state; }
    void SetEditModelCallback(IEditModelCallback* callback) { m_callback = callback; }
    void SetPrivateDialogsAllowed(bool allowed);

    // Brings the hosted control and the Help button in line with the state and the permission.
    void Refresh();

    // Enables Apply, and for an address list also OK, when that hosted control has something to apply.
    void OnUIDataChanged(IUnknown* child);

    void CreateViews() override;
    void ReleaseCallbacks() override;
    void OnHelp(ViewId, HelpContextId) override { Help(); }
    bool OnActionEvent(CActionEvent& event) override;

private:
    GuiFunction Function() const { return ToGuiFunction(m_functionId); }
    CHostDialog* FindHostDialog() const;
    com::Ptr<IHARTGuiCallback> GuiCallback() const;

    void ShowComPort();
    void CreateHostDialog();
    void EnableAction(GuiAction action, bool enable);
    template <class List>
    void EnableByAddressChanges(IUnknown* child);

    void Help();
    bool Apply();
    bool SaveSettings();
    void Close();
    void RefreshChildList();

    std::wstring m_functionId;
    std::wstring m_stateText;
    bool m_privateDialogsAllowed = false;
    IEditModelCallback* m_callback = nullptr;
};
