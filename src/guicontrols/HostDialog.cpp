#include "guicontrols/HostDialog.h"

#include "guicontrols/Resource.h"
#include "guicontrols/shared/GuiCallbackQueries.h"
#include "guicontrols/Texts.h"
#include "platform/ole/ControlHost.h"
#include "platform/ole/Himetric.h"
#include "uiframework/areas/IActionArea.h"
#include "uiframework/IUIController.h"

#include <algorithm>

struct CHostDialog::Hosting
{
    GuiFunction function;
    const wchar_t* progId;
    IID mainInterface;
    // For a control that tells no extent.
    SIZE size;
    GuiAction lastButton;
    // The host never gets smaller than the control's first size, and the dialog scrolls.
    bool keepsFirstSize;
};

namespace {

constexpr std::pair<GuiAction, DialogText> kButtons[] = {
    {GuiAction::Help, texts::kHelp},   {GuiAction::Ok, texts::kOk},       {GuiAction::Cancel, texts::kCancel},
    {GuiAction::Apply, texts::kApply}, {GuiAction::Close, texts::kClose},
};

constexpr std::wstring_view kCommunicatingStates[] = {L"CommunicationSet", L"GoingOnline", L"GoingOffline", L"Online"};

constexpr DWORD kHostStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SS_NOTIFY;

SIZE ExtentOf(const com::Ptr<IUnknown>& control, SIZE fallback)
{
    SIZE extent{};
    if (const auto object = control.As<IOleObject>();
        object && SUCCEEDED(object->GetExtent(DVASPECT_CONTENT, &extent))) {
        extent = ole::ToPixels(extent);
    }
    return extent.cx > 0 && extent.cy > 0 ? extent : fallback;
}

template <class List>
bool ApplyList(const com::Ptr<IUnknown>& child)
{
    // S_FALSE says that a change was refused and is still pending.
    const auto list = child.As<List>();
    return list && list->ApplyNewDeviceAddress() == S_OK;
}

template <class List>
void EnableList(const com::Ptr<IUnknown>& child, bool enabled, bool privateDialogsAllowed)
{
    const auto list = child.As<List>();
    list->EnableControls(enabled);
    list->EnablePrivateDialogs(privateDialogsAllowed);
}

} // namespace

const CHostDialog::Hosting* CHostDialog::FindHosting(GuiFunction function)
{
    using enum GuiFunction;
    static constexpr Hosting kHostings[] = {
        {Settings, L"QS_Quelpanel.Config", __uuidof(IHARTConfigurationUI), {700, 370}, GuiAction::Apply, false},
        {AddressList, L"QS_Quelview.AddrDialog", __uuidof(IEditDTMAddrDialog), {800, 470}, GuiAction::Apply, true},
        {LiveList, L"QS_Quelpanel.LiveListis", __uuidof(IHARTLifeListUI), {800, 470}, GuiAction::Apply, true},
        {NewDevice,
         L"QS_Quelview.SetAddrDialog",
         __uuidof(ISetDeviceAddressDialog),
         {450, 220},
         GuiAction::Close,
         false},
    };
    const auto* found = std::ranges::find(kHostings, function, &Hosting::function);
    return found != std::end(kHostings) ? found : nullptr;
}

CHostDialog::CHostDialog(GuiFunction function, std::wstring stateText, com::Ptr<IDTMBaseServices> services,
                         com::Ptr<IDispatch> callback)
    : CApplicationViewBase(IDD_HOST), m_function(function), m_stateText(std::move(stateText)),
      m_services(std::move(services)), m_callback(std::move(callback))
{}

CHostDialog::~CHostDialog()
{
    DestroyChild();
}

void CHostDialog::SetState(const std::wstring& stateText, bool privateDialogsAllowed)
{
    m_stateText = stateText;
    m_privateDialogsAllowed = privateDialogsAllowed;
    RefreshControls();
}

void CHostDialog::DestroyChild()
{
    const com::Ptr<IUnknown> child = std::move(m_child);
    m_hostWindow.reset();
}

void CHostDialog::Deactivate()
{
    DestroyChild();
    CApplicationViewBase::Deactivate();
}

bool CHostDialog::ApplyChild() const
{
    const com::Ptr<IUnknown> child = m_child;
    if (!child)
        return false;
    switch (m_function) {
    case GuiFunction::Settings:
        return child.As<IHARTConfigurationUI>()->UpdateHARTSettings() == S_OK;
    case GuiFunction::AddressList:
        return ApplyList<IEditDTMAddrDialog2>(child);
    case GuiFunction::LiveList:
        return ApplyList<IHARTLifeListUI2>(child);
    case GuiFunction::NewDevice:
        return SUCCEEDED(child.As<ISetDeviceAddressDialog>()->UpdateDeviceAddress());
    case GuiFunction::None:
        break;
    }
    return false;
}

void CHostDialog::RefreshControls()
{
    const com::Ptr<IUnknown> child = m_child;
    if (!child)
        return;
    const bool editAllowed = Controller() != nullptr && Controller()->IsEditAllowed();
    const bool communicating = std::ranges::count(kCommunicatingStates, m_stateText) != 0;
    switch (m_function) {
    case GuiFunction::Settings:
        child.As<IHARTConfigurationUI>()->EnableControls(editAllowed && !communicating);
        break;
    case GuiFunction::AddressList:
        EnableList<IEditDTMAddrDialog>(child, editAllowed && !communicating, m_privateDialogsAllowed);
        break;
    case GuiFunction::LiveList:
        EnableList<IHARTLifeListUI>(child, editAllowed && communicating, m_privateDialogsAllowed);
        break;
    case GuiFunction::NewDevice:
        child.As<ISetDeviceAddressDialog>()->EnableControls(editAllowed);
        break;
    case GuiFunction::None:
        break;
    }
}

win::Result CHostDialog::HandleMessage(const win::Message& message)
{
    if (const win::Result passed = win::PassToNestedDialog(Handle(), message))
        return passed;
    // The help key may end in this dialog's deletion, so nothing of it is touched after other messages than these.
    win::Result result = CApplicationViewBase::HandleMessage(message);
    if (message.id == WM_INITDIALOG) {
        if (const Hosting* hosting = FindHosting(m_function))
            result = CreateChild(*hosting);
        SetState(m_stateText, ArePrivateDialogsAllowed(m_callback.As<IHARTGuiCallback>()));
    } else if (message.id == WM_SIZE) {
        FitChild();
    }
    return result;
}

bool CHostDialog::CreateChild(const Hosting& hosting)
{
    AddButtons(hosting.lastButton);
    m_hostWindow.reset(ole::CreateHostWindow({
        .parent = Handle(),
        .style = kHostStyle,
        .rect = {0, 0, hosting.size.cx, hosting.size.cy},
        .text = hosting.progId,
    }));
    const auto control = ole::GetHostedControl(m_hostWindow.get());
    if (!control || FAILED(control->QueryInterface(hosting.mainInterface, m_child.PutVoid())))
        return false;
    const SIZE size = ExtentOf(control, hosting.size);
    // Sized first, since a list fits its last column to the width that it has while it is filled.
    win::Move(m_hostWindow.get(), {0, 0, size.cx, size.cy});
    ConnectChild();
    SetScrollSize(size.cx, size.cy);
    if (hosting.keepsFirstSize)
        m_minimumSize = size;
    if (m_function == GuiFunction::LiveList)
        StartLiveList();
    return true;
}

void CHostDialog::AddButtons(GuiAction last)
{
    IActionArea* area = Controller() != nullptr ? Controller()->GetActionArea() : nullptr;
    for (const auto& [action, text] : kButtons) {
        if (area != nullptr && action <= last)
            area->AddAction(static_cast<ActionId>(action), LookUpText(m_services, text), ActionGroup::Right);
    }
}

void CHostDialog::ConnectChild()
{
    switch (m_function) {
    case GuiFunction::Settings:
        m_child.As<IHARTConfigurationUI>()->SetConfigurationCallback(m_callback.Get());
        break;
    case GuiFunction::AddressList:
        m_child.As<IEditDTMAddrDialog>()->SetEditDTMAddrCallback(m_callback.Get(), m_services.Get());
        break;
    case GuiFunction::LiveList:
        m_child.As<IHARTLifeListUI>()->SetLifeListCallback(m_callback.Get());
        break;
    case GuiFunction::NewDevice: {
        const auto dialog = m_child.As<ISetDeviceAddressDialog>();
        dialog->SetDeviceAddressCallback(m_callback.Get(), m_services.Get());
        dialog->SetDeviceAddress();
        break;
    }
    case GuiFunction::None:
        break;
    }
}

// The scan shows its progress in a dialog of its own.
void CHostDialog::StartLiveList()
{
    const auto list = m_child.As<IHARTLifeListUI>();
    if (ArePrivateDialogsAllowed(m_callback.As<IHARTGuiCallback>())) {
        list->UpdateLifeList();
    } else {
        list->EnablePrivateDialogs(false);
    }
}

void CHostDialog::FitChild()
{
    if (!m_hostWindow || m_function == GuiFunction::Settings)
        return;
    const RECT client = win::ClientRect(Handle());
    const POINT offset = ScrollOffset();
    win::Move(m_hostWindow.get(), win::MakeRect(-offset.x, -offset.y, std::max(client.right, m_minimumSize.cx),
                                                std::max(client.bottom, m_minimumSize.cy)));
}
