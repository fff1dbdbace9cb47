#include "commlogview/extensions/TabbedControl.h"

namespace {

// Between the control's edge and the page: on the sides without tabs, and beyond the tabs on their side.
constexpr int kMargin = 3;
constexpr int kBandExtra = 5;

// The message font, turned to run along the tabs.
win::UniqueFont TabFont(DWORD style)
{
    constexpr int kUpwards = 900; // tenths of a degree
    constexpr int kDownwards = 2700;

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW& font = metrics.lfMessageFont;
    if (style & TCS_VERTICAL) {
        font.lfEscapement = style & TCS_RIGHT ? kDownwards : kUpwards;
        font.lfOrientation = font.lfEscapement;
    }
    return win::UniqueFont(CreateFontIndirectW(&font));
}

void ShowPage(HWND page, bool show)
{
    EnableWindow(page, show);
    win::Show(page, show);
}

} // namespace

CTabbedControl::~CTabbedControl()
{
    Destroy();
}

bool CTabbedControl::Create(HWND parent, DWORD style)
{
    win::UseCommonControls(ICC_TAB_CLASSES);
    if (!Window::Create({.className = WC_TABCONTROLW, .parent = parent, .style = style}))
        return false;
    m_font = TabFont(style);
    win::SetFont(Handle(), m_font.get());
    return true;
}

int CTabbedControl::AddPage(const std::wstring& title, std::unique_ptr<IApplicationView> page)
{
    ShowPage(page->GetWindowHandle(), false);
    const int index = static_cast<int>(m_pages.size());
    m_pages.push_back(std::move(page));

    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<wchar_t*>(title.c_str());
    if (!Exists() || win::Send(Handle(), TCM_INSERTITEMW, index, &tab) < 0)
        return kNoPage;
    if (index == 0)
        SelectPage(index);
    return index;
}

IApplicationView* CTabbedControl::CurrentPage() const
{
    return m_current != kNoPage ? m_pages[m_current].get() : nullptr;
}

win::Result CTabbedControl::HandleMessage(const win::Message& message)
{
    if (message.id == WM_WINDOWPOSCHANGED) {
        // Afterwards, because the new size decides how many rows of tabs there are.
        const LRESULT result = DefaultProcessing(message);
        PositionPage();
        return result;
    }
    if (message.IsReflectedNotify(TCN_SELCHANGE)) {
        OnSelectionChanged();
        return 0;
    }
    return win::kUnhandled;
}

void CTabbedControl::OnSelectionChanged()
{
    IApplicationView* oldPage = CurrentPage();
    const auto lifetime = Lifetime();
    SelectPage(static_cast<int>(win::Send(Handle(), TCM_GETCURSEL)));
    if (!lifetime.expired() && CurrentPage() != oldPage)
        m_handler.OnTabChanged(CurrentPage(), oldPage);
}

void CTabbedControl::SelectPage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()) || index == m_current)
        return;
    bool hadFocus = false;
    if (const IApplicationView* oldPage = CurrentPage()) {
        hadFocus = IsChild(oldPage->GetWindowHandle(), GetFocus());
        ShowPage(oldPage->GetWindowHandle(), false);
    }
    m_current = index;
    if (win::Send(Handle(), TCM_GETCURSEL) != index)
        win::Send(Handle(), TCM_SETCURSEL, index);
    const HWND page = CurrentPage()->GetWindowHandle();
    ShowPage(page, true);
    PositionPage();
    // Last, because the field that is left sends its value, and the edit model may remove the view for that.
    if (hadFocus) {
        const HWND firstStop = win::FindTabStops(page).first;
        SetFocus(firstStop != nullptr ? firstStop : Handle());
    }
}

RECT CTabbedControl::PageRect() const
{
    const DWORD style = win::GetStyle(Handle());
    const bool vertical = (style & TCS_VERTICAL) != 0;
    RECT firstTab{};
    win::Send(Handle(), TCM_GETITEMRECT, 0, &firstTab);
    const int rows = static_cast<int>(win::Send(Handle(), TCM_GETROWCOUNT));
    const int band = kBandExtra + rows * (vertical ? win::Width(firstTab) : win::Height(firstTab));

    const RECT client = win::ClientRect(Handle());
    RECT page = client;
    InflateRect(&page, -kMargin, -kMargin);
    if (vertical && (style & TCS_RIGHT)) {
        page.right = client.right - band;
    } else if (vertical) {
        page.left = band;
    } else if (style & TCS_BOTTOM) {
        page.bottom = client.bottom - band;
    } else {
        page.top = band;
    }
    return page;
}

void CTabbedControl::PositionPage()
{
    const RECT client = win::ClientRect(Handle());
    if (CurrentPage() == nullptr || IsRectEmpty(&client))
        return;
    const HWND page = CurrentPage()->GetWindowHandle();
    const RECT rect = PageRect();
    SetWindowPos(page, Handle(), rect.left, rect.top, win::Width(rect), win::Height(rect),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    win::RepaintAll(page);
}
