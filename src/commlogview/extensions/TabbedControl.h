#pragma once

#include "commlogview/extensions/ITabChangedHandler.h"
#include "platform/window/Gdi.h"
#include "platform/window/Window.h"
#include "uiframework/views/IApplicationView.h"

#include <vector>

// A tab strip that owns its pages and shows one of them. The pages' windows are its siblings, and its parent reflects
// its notifications to it.
class CTabbedControl final : public win::Window
{
public:
    static constexpr int kNoPage = -1;

    explicit CTabbedControl(ITabChangedHandler& handler) : m_handler(handler) {}
    ~CTabbedControl() override;

    // TCS_VERTICAL, TCS_BOTTOM and TCS_RIGHT in the style choose the side of the tabs.
    bool Create(HWND parent, DWORD style);

    // The index of the page, or kNoPage when the strip refuses its tab. The first page is shown at once.
    int AddPage(const std::wstring& title, std::unique_ptr<IApplicationView> page);

    const std::vector<std::unique_ptr<IApplicationView>>& Pages() const { return m_pages; }
    IApplicationView* CurrentPage() const;

private:
    win::Result HandleMessage(const win::Message& message) override;
    void OnSelectionChanged();
    void SelectPage(int index);
    RECT PageRect() const;
    void PositionPage();

    ITabChangedHandler& m_handler;
    win::UniqueFont m_font;
    std::vector<std::unique_ptr<IApplicationView>> m_pages;
    int m_current = kNoPage;
};
