/*
 * Drives the windows of the current thread with the messages that user input would cause. The
 * finders walk the child tree depth first; the actions check through Focus that their target is
 * usable, send or post their messages, then pump to serve what follows. A modal dialog holds its
 * cause in a loop of its own, so WithDialogs creates a timer window before the cause runs. That
 * window finds the dialogs from inside the loop, runs the visits and keeps the first failure until
 * the cause has returned.
 */
#include "tools/frame/User.h"

#include "platform/Text.h"
#include "platform/window/Window.h"
#include "tools/frame/Pump.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace frame {
namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kLongestText = 1024;

// A window that is gone leaves the name empty and does not match. Class names ignore case in
// Windows.
bool IsOfClass(HWND window, const wchar_t* className)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, std::size(name));
    return lstrcmpiW(name, className) == 0;
}

template <class Predicate>
HWND FirstDescendant(HWND parent, Predicate matches)
{
    const std::vector<HWND> windows = Descendants(parent);
    const auto found = std::ranges::find_if(windows, matches);
    return found != windows.end() ? *found : nullptr;
}

void Focus(HWND window)
{
    if (!IsUsable(window))
        throw std::runtime_error("The window '" + ToUtf8(win::GetText(window)) + "' is missing, hidden or disabled");
    SetFocus(window);
}

void NotifyParent(HWND control, WORD code)
{
    win::Send(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), control);
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM dialogs)
{
    if (IsWindowVisible(window) && IsOfClass(window, kDialogClass))
        reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(window);
    return TRUE;
}

std::vector<HWND> VisibleDialogs()
{
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// Looks for new dialogs on a timer, which every modal loop serves.
class DialogWatcher : private win::Window
{
public:
    explicit DialogWatcher(std::vector<DialogVisit> visits) : m_visits(std::move(visits))
    {
        constexpr UINT kPollMilliseconds = 20;
        Create({.className = WC_STATICW, .parent = HWND_MESSAGE, .style = 0});
        SetTimer(Handle(), 1, kPollMilliseconds, nullptr);
    }

    void Finish()
    {
        // With two visits, both must have begun and both dialogs must be destroyed; a failure ends
        // the wait early.
        const bool done = PumpUntil([&] { return m_failure || (m_next == m_visits.size() && m_visited.empty()); });
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (!done)
            throw std::runtime_error("A dialog did not appear, or did not end");
    }

private:
    win::Result HandleMessage(const win::Message& message) override
    {
        if (message.id != WM_TIMER)
            return win::kUnhandled;
        std::erase_if(m_visited, std::not_fn(IsWindow));
        for (const HWND dialog : VisibleDialogs()) {
            if (std::ranges::count(m_earlier, dialog) == 0 && std::ranges::count(m_visited, dialog) == 0) {
                Visit(dialog);
                // A visit may serve messages and change the windows, so this list is stale now;
                // the next tick looks again.
                break;
            }
        }
        if (m_failure)
            DismissAll();
        return 0;
    }

    void Visit(HWND dialog)
    {
        // Recorded before the visit runs: a click in it can serve the timer again, which must not
        // visit the same dialog twice. The index below moves on before the call for the same
        // reason.
        m_visited.push_back(dialog);
        // A failure is kept for Finish, since an exception must not leave through the message
        // dispatch.
        try {
            if (m_next == m_visits.size())
                throw std::runtime_error("Unexpected dialog '" + ToUtf8(win::GetText(dialog)) + "'");
            m_visits[m_next++](dialog);
        } catch (...) {
            if (!m_failure)
                m_failure = std::current_exception();
        }
    }

    // Lets the cause return, so that the failure can be told.
    void DismissAll() const
    {
        // A Yes/No box has no Cancel button, so it is answered with No.
        for (const HWND dialog : m_visited)
            PostMessageW(dialog, WM_COMMAND, GetDlgItem(dialog, IDNO) ? IDNO : IDCANCEL, 0);
    }

    const std::vector<DialogVisit> m_visits;
    // Taken before the timer starts, so dialogs that were already up are not handed to a visit.
    const std::vector<HWND> m_earlier = VisibleDialogs();
    std::vector<HWND> m_visited;
    std::size_t m_next = 0;
    std::exception_ptr m_failure;
};

} // namespace

// Depth first, each window before its own children: a parent with A, which holds B, and then C
// gives A, B, C.
std::vector<HWND> Descendants(HWND parent)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::vector<HWND> below = Descendants(child);
        found.push_back(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

std::vector<HWND> WindowsOfClass(HWND parent, const wchar_t* className)
{
    std::vector<HWND> found = Descendants(parent);
    std::erase_if(found, [&](HWND window) { return !IsOfClass(window, className); });
    return found;
}

HWND WindowOfClass(HWND parent, const wchar_t* className)
{
    return FirstDescendant(parent, [&](HWND window) { return IsOfClass(window, className); });
}

HWND WindowWithText(HWND parent, const std::wstring& text)
{
    return FirstDescendant(parent, [&](HWND window) { return win::GetText(window) == text; });
}

HWND WindowWithId(HWND parent, int id)
{
    return FirstDescendant(parent, [&](HWND window) { return GetDlgCtrlID(window) == id; });
}

bool IsUsable(HWND window)
{
    if (!IsWindowVisible(window) || !IsWindowEnabled(window))
        return false;
    // IsWindowVisible covers the parents but IsWindowEnabled does not, so the climb goes on to the
    // top-level window. An owner is not asked.
    return (win::GetStyle(window) & WS_CHILD) == 0 || IsUsable(GetParent(window));
}

void Click(HWND button)
{
    Focus(button);
    win::Send(button, BM_CLICK);
    PumpPending();
}

void Type(HWND field, const std::wstring& text)
{
    // A combo box keeps its text in an inner edit box; a plain edit box has none and is used
    // itself.
    const HWND inner = WindowOfClass(field, WC_EDITW);
    const HWND edit = inner ? inner : field;
    Focus(edit);
    win::Send(edit, EM_SETSEL, 0, -1);
    // Everything is selected, so the first key replaces the old text: over 'old', the keys of '12'
    // give '1', then '12'. An empty text has no key to do that, so a backspace deletes the
    // selection.
    for (const wchar_t key : text.empty() ? L"\b" : text) {
        win::Send(edit, WM_CHAR, key);
        PumpPending();
    }
}

void Pick(HWND comboBox, const std::wstring& entry)
{
    Focus(comboBox);
    const std::vector<std::wstring> entries = ComboEntries(comboBox);
    const auto found = std::ranges::find(entries, entry);
    if (found == entries.end())
        throw std::runtime_error("The combo box has no entry '" + ToUtf8(entry) + "'");
    // CB_SETCURSEL notifies nobody, so the parent is told below, in the order of a real choice.
    win::Send(comboBox, CB_SETCURSEL, found - entries.begin());
    NotifyParent(comboBox, CBN_SELENDOK);
    NotifyParent(comboBox, CBN_SELCHANGE);
    PumpPending();
}

void ClickCell(HWND listView, int row, int column)
{
    Focus(listView);
    // Windows reads the column from top and the wanted part from left, then overwrites both with
    // the rectangle. The label part matters for column 0, whose bounds would be those of the whole
    // row.
    RECT cell = {.left = LVIR_LABEL, .top = column, .right = 0, .bottom = 0};
    if (row >= win::Send(listView, LVM_GETITEMCOUNT) || !win::Send(listView, LVM_GETSUBITEMRECT, row, &cell))
        throw std::runtime_error("The list has no such cell");
    const LPARAM middle = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    // Posted, since the list waits for the button to come up before it returns from the press.
    PostMessageW(listView, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(listView, WM_LBUTTONUP, 0, middle);
    PumpPending();
}

std::vector<std::wstring> ComboEntries(HWND comboBox)
{
    std::vector<std::wstring> entries;
    for (LRESULT index = 0; index < win::Send(comboBox, CB_GETCOUNT); ++index) {
        // The length excludes the terminator, which CB_GETLBTEXT writes over the string's own.
        std::wstring& entry = entries.emplace_back(win::Send(comboBox, CB_GETLBTEXTLEN, index), L'\0');
        win::Send(comboBox, CB_GETLBTEXT, index, entry.data());
    }
    return entries;
}

std::vector<std::vector<std::wstring>> ListRows(HWND listView)
{
    const LRESULT columns = win::Send(reinterpret_cast<HWND>(win::Send(listView, LVM_GETHEADER)), HDM_GETITEMCOUNT);
    std::vector<std::vector<std::wstring>> rows(win::Send(listView, LVM_GETITEMCOUNT));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            wchar_t text[kLongestText] = {};
            LVITEMW cell{};
            cell.iSubItem = column;
            cell.pszText = text;
            // The size includes the terminator, so texts are cut after 1023 characters.
            cell.cchTextMax = kLongestText;
            win::Send(listView, LVM_GETITEMTEXTW, row, &cell);
            rows[row].push_back(text);
        }
    }
    return rows;
}

void WithDialogs(const std::function<void()>& cause, std::vector<DialogVisit> visits)
{
    DialogWatcher watcher(std::move(visits));
    cause();
    watcher.Finish();
}

} // namespace frame
