#include "uiframework/controls/FdtTextControl.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/UIEventsImpl.h"
#include "uiframework/ValueConversions.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// What the edit's border and margins take from its width.
constexpr int kEditPadding = 6;

// The commands of a standard Edit menu.
struct EditCommand
{
    int id;
    bool selectsAll;
    UINT message;
};

constexpr EditCommand kEditCommands[] = {
    {0xE120, false, WM_CLEAR}, // clear
    {0xE121, true, WM_CLEAR},  // clear all
    {0xE122, false, WM_COPY},  // copy
    {0xE123, false, WM_CUT},   // cut
    {0xE125, false, WM_PASTE}, // paste
    {0xE12A, true, WM_NULL},   // select all
    {0xE12B, false, EM_UNDO},  // undo
};

win::Result RunEditCommand(HWND edit, int id)
{
    const auto command = std::ranges::find(kEditCommands, id, &EditCommand::id);
    if (command == std::end(kEditCommands))
        return win::kUnhandled;
    if (command->selectsAll)
        win::Send(edit, EM_SETSEL, 0, -1);
    win::Send(edit, command->message);
    return 0;
}

} // namespace

void CFdtTextControl::CreateInput(int x)
{
    if (m_autoSize && m_stringLength) {
        const int needed = GetTextWidth(L"W", win::DefaultGuiFont()) * *m_stringLength + kEditPadding;
        SetControlWidth(std::max<int>(ControlSize().cx, needed));
    }
    CreateChild(m_edit, {
                            .className = WC_EDITW,
                            .style = kChildStyle | WS_TABSTOP | EditStyle(),
                            .exStyle = WS_EX_CLIENTEDGE,
                            .rect = ControlRect(x, 0),
                        });
    EnforceStringLength();
    CreateUnit(x);
}

void CFdtTextControl::AttachWindows(HWND label, HWND icon, HWND edit, HWND unit)
{
    const bool hasEdit = m_edit.Subclass(edit);
    AttachRow(label, icon, unit, hasEdit && ((win::GetStyle(edit) & ES_READONLY) != 0 || !IsWindowEnabled(edit)));
    if (hasEdit) {
        win::ModifyStyle(edit, 0, EditStyle());
        EnforceStringLength();
    }
}

void CFdtTextControl::EnableInput(bool enable)
{
    win::Send(EditWindow(), EM_SETREADONLY, !enable);
}

void CFdtTextControl::SetStringLength(int length)
{
    if (length >= 0) {
        m_stringLength = length;
        EnforceStringLength();
    }
}

void CFdtTextControl::EnforceStringLength()
{
    if (!m_stringLength || !m_edit.Exists())
        return;
    const int length = *m_stringLength;
    win::Send(EditWindow(), EM_LIMITTEXT, length);
    if (GetWindowTextLengthW(EditWindow()) > length) {
        win::SetText(EditWindow(), win::GetText(EditWindow()).substr(0, length));
        win::Send(EditWindow(), EM_SETSEL, length, length);
        win::Send(EditWindow(), EM_SCROLLCARET);
    }
}

void CFdtTextControl::ApplyControlData(const CXmlNode& element)
{
    const CBlockEvents blocked = BlockEvents();
    ApplyUntilFailure([&] {
        ApplyValidator(element);
        ApplyAvailable(element);
        if (element.HasAttribute(L"value")) {
            win::SetText(EditWindow(), element.Attribute(L"value"));
            win::Send(EditWindow(), EM_SETMODIFY, FALSE);
        }
        ApplySemanticError(element);
        ApplyUnit(element, UnitWindow());
        ApplyLabel(element, LabelWindow());
        ApplyTooltip(element, LabelWindow());
        ApplyRefreshing(element);
        ApplyEnabled(element);
        ApplyModified(element);
        if (element.HasAttribute(L"stringLength"))
            SetStringLength(TextToLong(element.Attribute(L"stringLength")));
        ApplyVisible(element);
        UpdateState();
    });
}

void CFdtTextControl::Commit()
{
    if (!CanRaiseEvents() || win::Send(EditWindow(), EM_GETMODIFY) == 0) {
        UpdateState();
        return;
    }
    win::Send(EditWindow(), EM_SETMODIFY, FALSE);
    CTextDataSetEventImpl event(GetViewId(), GetControlId(), GetTag(), win::GetText(EditWindow()), Validate());
    Raise(event);
}

win::Result CFdtTextControl::HandleEditMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_COMMAND:
        return RunEditCommand(EditWindow(), message.CommandId());
    case WM_KEYUP:
        OnKeyUp(message.wParam);
        return 0;
    case WM_KILLFOCUS:
        Commit();
        return win::kUnhandled;
    default:
        if (message.IsReflectedCommand(EN_CHANGE))
            OnChange();
        return win::kUnhandled;
    }
}

void CFdtTextControl::OnKeyUp(WPARAM key)
{
    if (key == VK_RETURN)
        Commit();
}

void CFdtTextControl::OnChange()
{
    if (!AreEventsBlocked())
        UpdateState();
}
