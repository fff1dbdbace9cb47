#include "uiframework/views/ApplicationViewBase.h"

#include "dtmbaselibrary/foundation/XPath.h"
#include "uiframework/controls/IFdtControl.h"
#include "uiframework/IUIController.h"
#include "uiframework/layout/ILayoutManager.h"
#include "uiframework/SystemFunctions.h"
#include "uiframework/ToolTipRelay.h"
#include "uiframework/ValueConversions.h"
#include "uiframework/XmlFunctions.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kWidestToolTip = 300;

// Balloon tooltips came with the common controls of Internet Explorer 5.
bool HasBalloonToolTips()
{
    constexpr unsigned long kFirstVersion = 5;
    return LeadingNumber(ReadRegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Internet Explorer",
                                            L"Version")) >= kFirstVersion;
}

TOOLINFOW ToolOf(HWND window, const std::wstring& text)
{
    TOOLINFOW tool{};
    // Before version 6 the common controls refuse the full size. What it adds is reserved, so this serves them all.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(window);
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    return tool;
}

ViewState ViewStateOf(ControlState highest)
{
    switch (highest) {
    case ControlState::Modified:
        return ViewState::Modified;
    case ControlState::Refreshing:
        return ViewState::Refreshing;
    case ControlState::NotAvailable:
        return ViewState::NotAvailable;
    case ControlState::Error:
        return ViewState::Error;
    default:
        return ViewState::Normal;
    }
}

} // namespace

CApplicationViewBase::CApplicationViewBase(UINT templateId) : HostingDialog(templateId) {}

CApplicationViewBase::~CApplicationViewBase()
{
    // A control that loses the focus as its windows go may still report to this view.
    m_controller = nullptr;
    Destroy();
}

void CApplicationViewBase::AddControl(std::unique_ptr<IFdtControl> control)
{
    if (control == nullptr || m_controls.contains(control->GetControlId()))
        return;
    IFdtControl& added = *control;
    m_controls.emplace(added.GetControlId(), std::move(control));
    if (m_layoutManager)
        m_layoutManager->AddItem(&added);
    added.SetViewId(m_viewId);
}

IFdtControl* CApplicationViewBase::FindControl(ControlId controlId) const
{
    const auto found = m_controls.find(controlId);
    return found != m_controls.end() ? found->second.get() : nullptr;
}

void CApplicationViewBase::Activate()
{
    if (!std::exchange(m_active, true) && m_toolTip)
        AddToolTipRelay(m_toolTip.get(), Handle());
}

void CApplicationViewBase::Deactivate()
{
    if (std::exchange(m_active, false))
        RemoveToolTipRelay(m_toolTip.get());
}

void CApplicationViewBase::ApplyControlData(const std::wstring& data)
{
    const CXmlDocument document = LoadXmlDocumentFromString(data);
    if (!document)
        return;
    for (const auto& [id, control] : m_controls) {
        if (const CXmlNode element =
                document.SelectOne(L"//ControlData[@tag=" + XPathLiteral(control->GetTag()) + L"]")) {
            control->ApplyControlData(element);
        }
    }
}

std::wstring CApplicationViewBase::GetControlData() const
{
    const CXmlDocument document = LoadXmlDocumentFromString(L"<ListOfControls/>");
    const CXmlNode list = document.Root();
    list.SetAttribute(L"id", ULongToText(m_viewId));
    for (const auto& [id, control] : m_controls)
        list.AppendElement(L"Control").SetAttribute(L"tag", control->GetTag());
    return document.Xml();
}

void CApplicationViewBase::RefreshControls()
{
    for (const auto& [id, control] : m_controls)
        control->UpdateReadOnly();
}

void CApplicationViewBase::SetToolTip(HWND window, const std::wstring& text)
{
    if (!IsWindow(window))
        return;
    const TOOLINFOW tool = ToolOf(window, text);
    win::Send(m_toolTip.get(), TTM_DELTOOLW, 0, &tool);
    win::Send(m_toolTip.get(), TTM_ADDTOOLW, 0, &tool);
    win::Send(m_toolTip.get(), TTM_SETMAXTIPWIDTH, 0, kWidestToolTip);
}

void CApplicationViewBase::RemoveToolTip(HWND window)
{
    // Emptied first, so that a tip that is showing goes too.
    const std::wstring noText;
    const TOOLINFOW tool = ToolOf(window, noText);
    win::Send(m_toolTip.get(), TTM_UPDATETIPTEXTW, 0, &tool);
    win::Send(m_toolTip.get(), TTM_DELTOOLW, 0, &tool);
}

void CApplicationViewBase::UpdateViewState(ControlId)
{
    if (m_controller == nullptr)
        return;
    ControlState highest = ControlState::Normal;
    for (const auto& [id, control] : m_controls)
        highest = std::max(highest, control->GetState());
    const ViewState state = ViewStateOf(highest);
    if (std::exchange(m_viewState, state) != state)
        m_controller->UpdateViewState(m_viewId);
}

void CApplicationViewBase::SetLayoutManager(std::unique_ptr<ILayoutManager> manager)
{
    m_layoutManager = std::move(manager);
}

void CApplicationViewBase::SetScrollSize(int width, int height)
{
    m_scroller.ScrollTo({0, 0});
    m_scroller.SetExtent({width, height});
}

win::Result CApplicationViewBase::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE;
    case WM_HELP:
        if (m_controller != nullptr)
            m_controller->OnHelp(m_viewId, message.Data<HELPINFO>().dwContextId);
        return TRUE;
    case WM_DESTROY:
        DestroyToolTip();
        return win::kUnhandled;
    default:
        if (const win::Result result = m_scroller.HandleMessage(message))
            return result;
        return win::ReflectToChild(Handle(), message);
    }
}

void CApplicationViewBase::OnInitDialog()
{
    if (!m_toolTip) {
        win::UseCommonControls(ICC_BAR_CLASSES);
        const DWORD style = WS_POPUP | (HasBalloonToolTips() ? TTS_BALLOON : 0);
        m_toolTip.reset(win::CreatePlainWindow({.className = TOOLTIPS_CLASSW, .parent = Handle(), .style = style}));
    }
    win::Send(m_toolTip.get(), TTM_ACTIVATE, TRUE);
}

// A pop-up belongs to the frame's top-level window and would outlast the view.
void CApplicationViewBase::DestroyToolTip()
{
    RemoveToolTipRelay(m_toolTip.get());
    m_toolTip.reset();
}
