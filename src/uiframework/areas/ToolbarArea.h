#pragma once

#include "platform/window/Gdi.h"
#include "platform/window/Window.h"
#include "uiframework/areas/IToolbarArea.h"
#include "uiframework/areas/IWindowVisibility.h"
#include "uiframework/IInternalUpdateUI.h"

#include <vector>

class ITextResource;
class IUIController;

// The toolbar of a control. Its parent reflects WM_COMMAND to it.
class CToolbarArea final : public win::Window, public IInternalUpdateUI, public IToolbarArea, public IWindowVisibility
{
public:
    ~CToolbarArea() override;

    bool Create(HWND parent);
    void SetEventCallback(IUIController* controller) { m_controller = controller; }
    void SetTextProvider(const ITextResource* texts) { m_texts = texts; }
    int GetHeight() const { return m_height; }

    void UpdateUI(UpdateId, const std::wstring&) override {}

    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsVisible() const override { return m_visible; }

    void AddIconButton(ActionId id, HICON icon, ToolbarButtonType type, const std::wstring& text) override;
    void AddResourceButton(ActionId id, UINT bitmapId, ToolbarButtonType type, const std::wstring& text) override;
    void AddFileButton(ActionId id, const std::wstring& bitmapPath, ToolbarButtonType type,
                       const std::wstring& text) override;
    void RemoveButton(ActionId id) override;
    void EnableButton(ActionId id, bool enable) override;
    void AddSeparator() override;
    void GetToolTipText(ActionId id, NMTTDISPINFOW& request) override;

private:
    win::Result HandleMessage(const win::Message& message) override;
    void OnClicked(ActionId id);
    int AddImage(const win::UniqueBitmap& bitmap);
    void AddButton(ActionId id, int image, ToolbarButtonType type, const std::wstring& text);
    std::optional<TBBUTTON> FindButton(ActionId id) const;

    IUIController* m_controller = nullptr;
    const ITextResource* m_texts = nullptr;
    int m_height = 0;
    bool m_visible = true;
    win::UniqueImageList m_images;
    std::vector<std::wstring> m_buttonTexts; // a button's item data is its index here
    std::wstring m_toolTipText;              // what the last request points to
};
