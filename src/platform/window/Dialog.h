#pragma once

#include "platform/window/Window.h"

namespace win {

// A window made from a dialog template of this module. Its handler sees WM_INITDIALOG and all that follows, and
// answers each message with its real result, as a window procedure does. WM_INITDIALOG left unhandled gives the
// focus to the first control of a modal dialog and leaves it where it is for a modeless one.
class Dialog : public Window
{
public:
    explicit Dialog(UINT templateId) : m_templateId(templateId) {}

    UINT TemplateId() const { return m_templateId; }

    // Creates the dialog modeless; false when the template or one of its controls cannot be had.
    // An exception from WM_INITDIALOG destroys the window and is raised here.
    bool Create(HWND parent);

    // Runs the dialog until End() and returns its result; -1 when it cannot be created.
    // An exception from WM_INITDIALOG ends the dialog and is raised here.
    INT_PTR DoModal(HWND owner);
    void End(INT_PTR result);

    HWND Item(int id) const { return GetDlgItem(Handle(), id); }

private:
    struct Start;
    static INT_PTR CALLBACK StartProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;

    UINT m_templateId;
};

// The client size in pixels of a dialog of this module, without creating it; 0 x 0 when there is no such template.
SIZE DialogTemplateSize(UINT templateId);

} // namespace win
