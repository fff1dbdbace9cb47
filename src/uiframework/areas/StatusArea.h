#pragma once

#include "platform/window/StatusBar.h"
#include "uiframework/areas/IStatusArea.h"
#include "uiframework/areas/IWindowVisibility.h"
#include "uiframework/IInternalUpdateUI.h"
#include "uiframework/ITextResource.h"

// The status bar of a control.
class CStatusArea final : public win::StatusBar, public IInternalUpdateUI, public IStatusArea, public IWindowVisibility
{
public:
    // What a pane shows.
    struct PaneContent;

    bool Create(HWND parent);
    // Without one every text is empty.
    void SetTextProvider(const ITextResource* texts) { m_texts = texts; }
    int GetHeight() const { return m_height; }

    // From the attributes "state" and "dataSetState" of a DTMInfo document.
    static OnlineKind OnlineKindOf(std::wstring_view state);
    static DataSetKind DataSetKindOf(std::wstring_view dataSetState);

    void UpdateUI(UpdateId id, const std::wstring& text) override;

    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }

    void ShowOnlineState(OnlineKind kind) override;
    void ShowCommunicationState(bool communicating) override;
    void UpdatePane2(LockKind kind) override;
    void UpdatePane3(DataSetKind kind) override;
    void ShowModifiedInDevice(bool modified) override;
    void UpdatePane5(bool directMode) override;
    void UpdatePane6(DeviceStatusKind kind) override;
    void SetPane8Text(const std::wstring& text) override;

private:
    win::Result HandleMessage(const win::Message& message) override;
    void Fill(int pane, const PaneContent& content);
    std::wstring Text(std::optional<TextId> id) const;

    const ITextResource* m_texts = nullptr;
    int m_height = 0;
    bool m_visible = true;
};
