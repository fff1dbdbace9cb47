#include "guicontrols/EditModel.h"

#include "guicontrols/HostDialog.h"
#include "guicontrols/shared/GuiCallbackQueries.h"
#include "platform/com/Bstr.h"
#include "uiframework/areas/IActionArea.h"
#include "uiframework/areas/IIdentificationArea.h"
#include "uiframework/IEditModelCallback.h"
#include "uiframework/IUIController.h"
#include "uiframework/UIEvents.h"

namespace {

constexpr ViewId kHostViewId = 1;
constexpr wchar_t kLayout[] = L"<UILayoutDescription> <NavigationArea hide='1'> "
                              L"<Entry label='Root' assignedApplicationViewId='1' /> "
                              L"</NavigationArea></UILayoutDescription>";

} // namespace

void CEditModel::SetPrivateDialogsAllowed(bool allowed)
{
    m_privateDialogsAllowed = allowed;
    EnableAction(GuiAction::Help, allowed);
}

void CEditModel::Refresh()
{
    if (CHostDialog* host = FindHostDialog()) {
        host->SetState(m_stateText, m_privateDialogsAllowed);
        EnableAction(GuiAction::Help, m_privateDialogsAllowed);
    }
}

void CEditModel::OnUIDataChanged(IUnknown* child)
{
    VARIANT_BOOL modified = VARIANT_FALSE;
    if (const auto settings = com::Query<IHARTConfigurationUI>(child);
        settings && SUCCEEDED(settings->get_Modified(&modified))) {
        EnableAction(GuiAction::Apply, modified == VARIANT_TRUE);
    }
    EnableByAddressChanges<IEditDTMAddrDialog2>(child);
    EnableByAddressChanges<IHARTLifeListUI2>(child);
}

template <class List>
void CEditModel::EnableByAddressChanges(IUnknown* child)
{
    VARIANT_BOOL changed = VARIANT_FALSE;
    if (const auto list = com::Query<List>(child); list && SUCCEEDED(list->HasAddressChanged(&changed))) {
        EnableAction(GuiAction::Apply, changed == VARIANT_TRUE);
        EnableAction(GuiAction::Ok, changed == VARIANT_TRUE);
    }
}

void CEditModel::CreateViews()
{
    ShowProduct();
    ShowComPort();
    CreateHostDialog();
    Controller()->HideToolbar(true);
    Controller()->LoadLayoutDescription(kLayout);
    SetPrivateDialogsAllowed(ArePrivateDialogsAllowed(GuiCallback()));
}

void CEditModel::ShowComPort()
{
    com::Bstr port;
    if (const auto delegate = Delegate())
        delegate->GetComPort(port.Put());
    if (IIdentificationArea* area = Controller()->GetIdentificationArea())
        area->SetVendorText(port.ToString());
}

void CEditModel::CreateHostDialog()
{
    Controller()->RemoveView(kHostViewId);
    auto host = std::make_unique<CHostDialog>(Function(), m_stateText, BaseServices(), GuiCallback().As<IDispatch>());
    host->SetViewId(kHostViewId);
    host->SetEventCallback(Controller());
    if (!host->Create(Controller()->GetSplitterWindow()))
        com::Raise(E_FAIL);
    Controller()->AddView(kHostViewId, std::move(host));
}

void CEditModel::ReleaseCallbacks()
{
    if (CHostDialog* host = FindHostDialog())
        host->DestroyChild();
    CHartEditModel::ReleaseCallbacks();
}

bool CEditModel::OnActionEvent(CActionEvent& event)
{
    switch (static_cast<GuiAction>(event.GetActionId())) {
    case GuiAction::Help:
        Help();
        return true;
    case GuiAction::Ok:
        if (Apply())
            Close();
        return true;
    case GuiAction::Apply:
        Apply();
        return true;
    case GuiAction::Cancel:
    case GuiAction::Close:
        Close();
        return true;
    }
    return false;
}

void CEditModel::Help()
{
    if (m_privateDialogsAllowed)
        ShowHelp(m_functionId);
}

// False when something was refused, and the window has to stay open.
bool CEditModel::Apply()
{
    CHostDialog* host = FindHostDialog();
    if (host == nullptr)
        return false;
    const com::Ptr<IUnknown> child = host->Child();
    const bool applied = host->ApplyChild();
    switch (Function()) {
    case GuiFunction::Settings:
        return applied && SaveSettings();
    case GuiFunction::NewDevice:
        RefreshChildList();
        return applied;
    default:
        OnUIDataChanged(child.Get());
        return applied;
    }
}

bool CEditModel::SaveSettings()
{
    const auto callback = GuiCallback();
    if (!callback)
        return false;
    ShowComPort();
    callback->SendSaveRequest();
    return true;
}

void CEditModel::Close()
{
    RequestClose();
    if (Function() == GuiFunction::NewDevice)
        RefreshChildList();
}

void CEditModel::RefreshChildList()
{
    if (const auto callback = GuiCallback())
        callback->UpdateEditChildDTMAddrDlg(nullptr);
}

CHostDialog* CEditModel::FindHostDialog() const
{
    return Controller() != nullptr ? dynamic_cast<CHostDialog*>(Controller()->GetView(kHostViewId)) : nullptr;
}

com::Ptr<IHARTGuiCallback> CEditModel::GuiCallback() const
{
    return m_callback != nullptr ? m_callback->GetGuiCallback() : nullptr;
}

void CEditModel::EnableAction(GuiAction action, bool enable)
{
    if (IActionArea* area = Controller() != nullptr ? Controller()->GetActionArea() : nullptr)
        area->EnableAction(static_cast<ActionId>(action), enable);
}
