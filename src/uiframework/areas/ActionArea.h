/*
 * Declares the dialog that holds the action buttons together with one piece of information, either
 * a styled text or a bitmap. The public methods edit the list of buttons and that information, and
 * HandleMessage is the entry for window messages.
 */
#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/Gdi.h"
#include "uiframework/areas/IActionArea.h"
#include "uiframework/areas/IWindowVisibility.h"
#include "uiframework/IInternalUpdateUI.h"

#include <variant>
#include <vector>

class IUIController;

// The button row of a control.
class CActionArea final : public win::Dialog, public IInternalUpdateUI, public IActionArea, public IWindowVisibility
{
public:
    CActionArea();

    // The controller is held as a plain pointer without ownership, and it is null until this has
    // been called.
    void SetEventCallback(IUIController* controller) { m_controller = controller; }
    int GetHeight() const { return m_height; }

    void UpdateUI(UpdateId, const std::wstring&) override {}

    // Changes only the flag and leaves the window alone, so the flag takes effect where IsVisible
    // is read.
    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsVisible() const override { return m_visible; }

    bool AddAction(ActionId id, const std::wstring& text, ActionGroup group) override;
    bool AddActionSized(ActionId id, const std::wstring& text, ActionGroup group, const RECT& rect) override;
    bool RemoveAction(ActionId id) override;
    void RemoveAllActions() override;
    void EnableAction(ActionId id, bool enable) override;
    void EnableAllActions(bool enable) override;
    bool SetActionText(const std::wstring& text, ActionId id) override;
    bool SetBitmapFile(const std::wstring& path) override;
    bool SetInfoText(const std::wstring& text, const LOGFONTW& font, COLORREF color) override;

private:
    struct Action
    {
        win::UniqueWindow button;
        ActionId id;
        ActionGroup group;
    };

    struct InfoText
    {
        std::wstring text;
        // The description of the font is kept by value, so no GDI font has to be held for it.
        LOGFONTW font;
        COLORREF color;
    };

    struct InfoPicture
    {
        win::UniqueBitmap bitmap;
        COLORREF transparentColor;
    };

    win::Result HandleMessage(const win::Message& message) override;
    win::Result OnButtonClicked(HWND button);
    void Paint();
    void Layout();
    void MeasureInfoText();
    void LayoutAndRepaint();
    int InfoHeight() const;
    HWND FindButton(ActionId id) const;

    IUIController* m_controller = nullptr;
    int m_height = 0;
    bool m_visible = true;
    std::vector<Action> m_actions;
    // Holds one alternative at a time, so storing a text drops the picture with its bitmap and the
    // other way round. With monostate there is neither.
    std::variant<std::monostate, InfoText, InfoPicture> m_info;
    RECT m_infoRect{};
};
