/*
 * Shows a small frame window that lists the DTM's functions and has buttons to bind or release the
 * communication and to attach a child. Refresh reads the functions into m_menu and fills the list
 * from it, so a line's position in the list is also its index in m_menu. The DTM's change event
 * only posts kRefresh, and clicks arrive as commands, so both are handled in HandleMessage.
 * ShowGui creates the window and prepares the chosen function, then either serves messages until
 * the window is closed or takes a picture and returns.
 */
#include "tools/run/Gui.h"

#include "tools/frame/Ask.h"
#include "tools/frame/FunctionWindows.h"
#include "tools/screenshot/Screenshot.h"

#include <commctrl.h>

namespace run {
namespace {

using frame::AttributeValues;

constexpr wchar_t kWindowClass[] = L"Plintavo.Frame";
// WM_APP begins the range that Windows leaves to applications, so this number meets no system
// message.
constexpr UINT kRefresh = WM_APP;
constexpr int kChildrenToShow = 3;

// These ids come back in the command messages, where HandleMessage tells the controls apart by
// them.
enum Item : UINT
{
    kFunctionList = 100,
    kOpen,
    kCommunication,
    kAttach,
};

struct MenuEntry
{
    int id;
    std::wstring name;
    bool enabled;
};

// The functions that a frame would put into its menu.
std::vector<MenuEntry> ReadMenu(const std::wstring& document)
{
    const auto names = frame::FunctionNames(document);
    const auto ids = AttributeValues(document, L"functionId");
    const auto hidden = AttributeValues(document, L"hidden", L"Status");
    const auto enabled = AttributeValues(document, L"enabled", L"Status");
    std::vector<MenuEntry> menu;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        if (const int id = std::stoi(ids[index]); hidden.at(index) != L"1")
            menu.push_back({id, names.at(id), enabled.at(index) == L"1"});
    }
    return menu;
}

// Lets notifications that are on their way arrive.
void Settle()
{
    // The condition never holds, so messages are pumped for the whole half second.
    std::ignore = frame::PumpUntil([] { return false; }, std::chrono::milliseconds(500));
}

// The frame's own window: the DTM's functions, and buttons for what an engineer does in a project tree.
class MainWindow : public win::Window
{
public:
    explicit MainWindow(Station& station) : m_station(station), m_frame(station.GetFrame()), m_windows(m_frame)
    {
        win::RegisterWindowClass(kWindowClass);
        Create({.className = kWindowClass,
                .style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                .rect = win::MakeRect(660, 0, 340, 230),
                .text = L"Plintavo"});
        AddItem(kFunctionList, WC_LISTBOXW, WS_BORDER | LBS_NOTIFY, win::MakeRect(10, 10, 314, 115));
        AddItem(kOpen, WC_BUTTONW, 0, win::MakeRect(10, 132, 314, 26), L"Open");
        // The caption is missing here because Refresh sets it according to m_bound.
        AddItem(kCommunication, WC_BUTTONW, 0, win::MakeRect(10, 166, 152, 26));
        AddItem(kAttach, WC_BUTTONW, 0, win::MakeRect(172, 166, 152, 26), L"Attach a Device DTM");
        // The handler only posts, so the functions are read later from the message loop and not in
        // the middle of the DTM's call. It keeps the window's handle and not this, and posting to
        // a window that is gone merely fails.
        m_frame.GetContainer().On(frame::Call::OnFunctionChanged,
                                  [window = Handle()](const frame::Event&) { PostMessageW(window, kRefresh, 0, 0); });
        Refresh();
    }

    // Opens the function with something to show, and gives its window.
    HWND Present(Function function)
    {
        switch (function) {
        case Function::Addresses:
            // The children are attached before the address window opens, so that it has entries to
            // show. Each attachment brings up a window of its own, which is closed at once.
            for (int child = 0; child < kChildrenToShow; ++child)
                AttachChild().Close();
            return m_windows.Open(function).Handle();
        case Function::LiveList:
            // m_bound is still false in a new MainWindow, so this binds.
            ToggleCommunication();
            return m_windows.Open(function).Handle();
        case Function::NewDevice:
            return AttachChild().Handle();
        case Function::Log: {
            // Here the window comes first, so that it is already open while binding and scanning
            // take place.
            const HWND window = m_windows.Open(function).Handle();
            ToggleCommunication();
            m_station.Scan();
            return window;
        }
        default:
            return m_windows.Open(function).Handle();
        }
    }

private:
    void AddItem(Item id, const wchar_t* className, DWORD style, const RECT& rect, const wchar_t* text = L"")
    {
        win::SetFont(win::CreatePlainWindow({.className = className,
                                             .parent = Handle(),
                                             .style = WS_CHILD | WS_VISIBLE | style,
                                             .rect = rect,
                                             .text = text,
                                             .id = id}));
    }

    win::Result HandleMessage(const win::Message& message) override
    {
        // An exception must not leave through the window procedure, which Windows calls. It is
        // shown in a message box instead, and the window stays usable.
        try {
            if (message.IsCommand(kOpen, BN_CLICKED) || message.IsCommand(kFunctionList, LBN_DBLCLK))
                OpenSelected();
            else if (message.IsCommand(kCommunication, BN_CLICKED))
                ToggleCommunication();
            else if (message.IsCommand(kAttach, BN_CLICKED))
                AttachChild();
            else if (message.id == kRefresh)
                Refresh();
            else
                return win::kUnhandled;
        } catch (const std::exception& error) {
            MessageBoxA(Handle(), error.what(), "Plintavo", MB_ICONERROR);
        }
        return 0;
    }

    void Refresh()
    {
        m_menu = ReadMenu(m_frame.GetFunctions());
        const HWND list = GetDlgItem(Handle(), kFunctionList);
        // Without a selection the list answers -1, which becomes 0, the first line. The selection
        // is kept by position, so after a change in the menu it may rest on another function.
        const LRESULT selected = std::max<LRESULT>(win::Send(list, LB_GETCURSEL), 0);
        win::Send(list, LB_RESETCONTENT);
        // The list has no sorting style, so its lines stay in the order of m_menu, on which
        // OpenSelected relies.
        for (const auto& [id, name, enabled] : m_menu) {
            const std::wstring line = std::to_wstring(id) + L"  " + name + (enabled ? L"" : L"  (disabled)");
            win::Send(list, LB_ADDSTRING, 0, line.c_str());
        }
        win::Send(list, LB_SETCURSEL, selected);
        SetDlgItemTextW(Handle(), kCommunication, m_bound ? L"Release the communication" : L"Bind the communication");
    }

    void OpenSelected()
    {
        // With nothing selected the index is -1, which turns into a huge unsigned number, and at()
        // throws. The entry is a copy, because a message box runs a message loop of its own, in
        // which a posted kRefresh may replace m_menu.
        const MenuEntry entry = m_menu.at(SendDlgItemMessageW(Handle(), kFunctionList, LB_GETCURSEL, 0, 0));
        if (!entry.enabled)
            return;
        if (entry.id == static_cast<int>(Function::Print))
            ShowDocumentation(entry);
        else
            m_windows.Open(entry.id);
    }

    // In place of a printer.
    void ShowDocumentation(const MenuEntry& entry)
    {
        const std::wstring document =
            frame::AskText(m_frame.DtmAs<IDtmDocumentation>(), &IDtmDocumentation::GetDocumentation,
                           com::Bstr(frame::FunctionCallDocument(entry.id)));
        // Names and values are paired by position too, one line of text for each variable.
        const auto names = AttributeValues(document, L"name", L"DocumentVariable");
        const auto values = AttributeValues(document, L"display", L"DocumentVariable");
        std::wstring text;
        for (std::size_t index = 0; index < names.size(); ++index)
            text += names[index] + L": " + values.at(index) + L'\n';
        MessageBoxW(Handle(), text.c_str(), entry.name.c_str(), MB_OK);
    }

    void ToggleCommunication()
    {
        if (m_bound) {
            // If the release does not succeed, m_bound stays true. In the other branch it is set
            // only after Bind has returned, so an exception there leaves both flag and caption as
            // they were.
            m_bound = !m_frame.ReleaseCommunication();
        } else {
            m_station.Bind();
            m_bound = true;
        }
        Refresh();
    }

    // Gives the window in which the DTM asks for the child's tag and address.
    frame::ControlWindow& AttachChild()
    {
        // The address takes the count before the increment and the tags take it after: the first
        // child gets address 0, "CHILD-1" and "PT-101", the second address 1, "CHILD-2" and
        // "PT-102". A refused child uses up its number as well.
        const int address = m_children++;
        const auto child = com::Make<frame::DeviceDtm>(frame::DeviceDescription{
            .systemTag = L"CHILD-" + std::to_wstring(m_children),
            .tag = L"PT-" + std::to_wstring(100 + m_children),
            .address = address,
        });
        if (!m_frame.AttachChild(child))
            throw std::runtime_error("The DTM refused the Device DTM");
        return m_windows.Await(Function::NewDevice);
    }

    Station& m_station;
    frame::Frame& m_frame;
    frame::FunctionWindows m_windows;
    std::vector<MenuEntry> m_menu;
    // The window's own record of the state. It starts as false, so the station must be handed over
    // unbound.
    bool m_bound = false;
    int m_children = 0;
};

} // namespace

void ShowGui(Station& station, const Gui& gui, const std::wstring& screenshotFile)
{
    MainWindow window(station);
    const HWND shown = gui.function ? window.Present(*gui.function) : window.Handle();
    if (screenshotFile.empty()) {
        // Whether the window still exists is asked after pumping and before waiting. Otherwise the
        // loop could wait for a message after the one that closed the window.
        for (frame::PumpPending(); window.Exists(); frame::PumpPending())
            WaitMessage();
        return;
    }
    // The live list's scan runs to its end in here, under its modal dialog.
    frame::PumpPending();
    Settle();
    screenshot::Save(shown, screenshotFile);
}

} // namespace run
