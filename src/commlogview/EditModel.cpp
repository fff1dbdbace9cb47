/*
 * Builds the log view's one dialog and its four buttons, then routes what comes in: log texts are
 * appended, DTM information switches the help button, and button presses act on the dialog or the
 * control. CreateViews has to run first and gives the dialog away to the controller. Afterwards
 * the dialog is looked up by id for each use, so one that has gone shows up as null.
 */
#include "commlogview/EditModel.h"

#include "commlogview/CommLogDlg.h"
#include "uiframework/areas/IActionArea.h"
#include "uiframework/ITextResource.h"
#include "uiframework/IUIController.h"
#include "uiframework/UIEvents.h"
#include "uiframework/XmlFunctions.h"

namespace {

constexpr ViewId kLogView = 0;
constexpr wchar_t kFunctionId[] = L"6";

constexpr ActionId kSave = 0;
constexpr ActionId kClear = 1;
constexpr ActionId kClose = 2;
constexpr ActionId kHelp = 3;

constexpr RECT kWideButton = {0, 0, 130, 28};

} // namespace

void CEditModel::CreateViews()
{
    IUIController& controller = *Controller();
    // Owned here until AddView takes it, so a failed Create also frees it. The later steps reach
    // the dialog only through the controller.
    auto dialog = std::make_unique<CCommLogDlg>();
    if (!dialog->Create(controller.GetSplitterWindow()))
        com::Raise(E_FAIL);
    dialog->SetEventCallback(&controller);
    dialog->SetTextProvider(Texts());
    dialog->SetDtmServices(BaseServices());
    controller.AddView(kLogView, std::move(dialog));

    controller.HideToolbar(true);
    controller.HideNavigation(true);
    AddActions();
    ShowProduct();
    controller.ActivateView(kLogView);
}

void CEditModel::AddActions()
{
    IActionArea& actions = *Controller()->GetActionArea();
    actions.AddAction(kHelp, Texts()->GetText(L"BUTTON_HELP"), ActionGroup::Right);
    actions.AddActionSized(kSave, Texts()->GetText(L"SAVE_LOG_MESSAGE"), ActionGroup::Right, kWideButton);
    actions.AddActionSized(kClear, Texts()->GetText(L"CLEAR_LOG_MESSAGE"), ActionGroup::Right, kWideButton);
    actions.AddActionSized(kClose, Texts()->GetText(L"BUTTON_CLOSE"), ActionGroup::Right, kWideButton);
    // Both buttons open a window of their own. This is just their first state, so Help and
    // CCommLogDlg::Save ask for the permission again when they run.
    for (const ActionId opensDialog : {kHelp, kSave})
        actions.EnableAction(opensDialog, Controller()->IsPrivateDialogEnabled());
}

CCommLogDlg* CEditModel::LogDialog() const
{
    // The cast holds because CreateViews puts a CCommLogDlg under this id; null stays null.
    return static_cast<CCommLogDlg*>(Controller()->GetView(kLogView));
}

void CEditModel::UpdateUI(UpdateId id, const std::wstring& text)
{
    // DTM information is used even when there is no dialog, while a log text is then dropped.
    if (id == UpdateId::DtmInfo) {
        FollowPermission(text);
    } else if (CCommLogDlg* dialog = LogDialog(); dialog != nullptr && id == UpdateId::LogText) {
        dialog->Append(text);
    }
}

void CEditModel::FollowPermission(const std::wstring& dtmInfo)
{
    const CXmlDocument document = LoadXmlDocumentFromString(dtmInfo);
    IActionArea* actions = Controller()->GetActionArea();
    if (!document || actions == nullptr)
        return;
    // The attribute is found on any element. If it is absent or empty the button stays as it is;
    // "1" enables it, and other text, even "true", disables it.
    if (const std::wstring enabled = GetXPathValue(document, L"//@isPrivateDialogEnabled"); !enabled.empty())
        actions->EnableAction(kHelp, enabled == L"1");
}

void CEditModel::OnHelp(ViewId, HelpContextId)
{
    Help();
}

void CEditModel::Help()
{
    if (Controller()->IsPrivateDialogEnabled())
        ShowHelp(kFunctionId);
}

bool CEditModel::OnActionEvent(CActionEvent& event)
{
    CCommLogDlg* dialog = LogDialog();
    if (dialog == nullptr)
        return false;
    switch (event.GetActionId()) {
    case kSave:
        // The dialog may be destroyed in here, so nothing after this call may use it.
        dialog->Save();
        return true;
    case kClear:
        dialog->Clear();
        return true;
    case kClose:
        RequestClose();
        return true;
    case kHelp:
        Help();
        return true;
    default:
        return false;
    }
}
