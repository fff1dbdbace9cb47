#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Finds windows and works them as a user would. Everything here is called on the windows' own thread.
namespace frame {

// In the order in which Windows enumerates them.
std::vector<HWND> Descendants(HWND parent);
std::vector<HWND> WindowsOfClass(HWND parent, const wchar_t* className);

// The first such descendant; null when there is none.
HWND WindowOfClass(HWND parent, const wchar_t* className);
HWND WindowWithText(HWND parent, const std::wstring& text);
HWND WindowWithId(HWND parent, int id);

// The window is visible, and neither it nor a window that holds it is disabled.
bool IsUsable(HWND window);

// Each of these throws std::runtime_error when the window is not usable, and afterwards serves the messages that it
// has caused. A click returns only when the modal dialog that it opens has ended: see WithDialogs.
void Click(HWND button);
// Replaces the text of an edit box or of a combo box's field, key by key.
void Type(HWND field, const std::wstring& text);
// Picks the entry with that text from a combo box.
void Pick(HWND comboBox, const std::wstring& entry);
// Clicks a cell of a list view.
void ClickCell(HWND listView, int row, int column = 0);

std::vector<std::wstring> ComboEntries(HWND comboBox);
// The texts of a list view in report mode, row by row.
std::vector<std::vector<std::wstring>> ListRows(HWND listView);

// Runs `cause` and hands the dialogs and message boxes that come up to the visits, one each, in order; then waits until
// all visits have happened and their dialogs have gone. A visit runs inside its dialog's message loop, so it must not
// wait for the dialog to go. Throws when a dialog is missing or one too many appears, and what a visit has thrown.
//
//     WithDialogs([&] { Click(save); }, {[](HWND box) { Click(WindowWithId(box, IDYES)); }});
using DialogVisit = std::function<void(HWND dialog)>;
void WithDialogs(const std::function<void()>& cause, std::vector<DialogVisit> visits);

} // namespace frame
