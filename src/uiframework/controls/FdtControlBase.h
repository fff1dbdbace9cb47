#pragma once

#include "platform/window/Window.h"
#include "uiframework/controls/IFdtControl.h"

#include <optional>
#include <vector>

class CUIEventBase;
class IApplicationView;
class IUIController;

// What a control is constructed with. The view outlives it.
struct ControlContext
{
    ControlId id;
    IApplicationView& view;
    IUIController* controller = nullptr;
    bool iconToolTips = false; // the state icon explains every state, not only an error
};

// What all kinds of control share: their ids, their place in the layout and the flags that control data sets.
// Used on the thread of the view's window.
class CFdtControlBase : public IFdtControl
{
public:
    CFdtControlBase(const CFdtControlBase&) = delete;
    CFdtControlBase& operator=(const CFdtControlBase&) = delete;

    ControlId GetControlId() const override { return m_context.id; }
    const std::wstring& GetTag() const override { return m_tag; }
    void SetTag(std::wstring tag) { m_tag = std::move(tag); }
    void SetViewId(ViewId viewId) override { m_viewId = viewId; }

    void ApplyControlData(const CXmlNode&) override {}
    ControlState GetState() const override { return ControlState::Normal; }
    bool IsEditable() const override;
    bool IsModified() const { return m_modified; }
    void SetStateIcon(HWND window, HICON icon) override;

    void SetSemanticError(std::wstring text) { m_semanticError = std::move(text); }
    void ClearSemanticError() { m_semanticError.reset(); }

    // These three take effect in Create. The size is the input window's, or the only window's.
    void SetControlWidth(int width) { m_controlSize.cx = width; }
    void SetControlHeight(int height) { m_controlSize.cy = height; }
    void SetLabelLines(int lines) { m_labelLines = lines; }

    // Unites all windows of the control, in screen coordinates.
    RECT GetRect() const;
    void Show(bool visible);

    SIZE GetSize() const override;
    POINT GetPosition() const override;
    void MoveTo(int x, int y) override;
    int GetLayoutData() const override { return m_groupType; }
    void SetLayoutData(int groupType) { m_groupType = groupType; }
    bool GetNewRow() const override { return m_newRow; }
    void SetNewRow(bool newRow) override { m_newRow = newRow; }
    int GetColumn() const override { return m_column; }
    void SetColumn(int column) override { m_column = column; }

protected:
    static constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

    CFdtControlBase(const ControlContext& context, SIZE controlSize) : m_context(context), m_controlSize(controlSize) {}

    // Every window of the control; null stands for one that it lacks.
    virtual std::vector<HWND> Windows() const = 0;

    IApplicationView& View() const { return m_context.view; }
    HWND ViewWindow() const;
    IUIController* Controller() const { return m_context.controller; }
    ViewId GetViewId() const { return m_viewId; }
    bool HasIconToolTips() const { return m_context.iconToolTips; }
    SIZE ControlSize() const { return m_controlSize; }
    RECT ControlRect(int x, int y) const { return win::MakeRect(x, y, m_controlSize.cx, m_controlSize.cy); }
    int LabelLines() const { return m_labelLines; }

    // The windows are somebody else's: Create and Destroy keep away from them.
    bool IsAttached() const { return m_attached; }
    void SetAttached() { m_attached = true; }

    // Creates a child of the view's window with the default font.
    void CreateChild(win::Window& window, win::CreateParams params) const;
    int GetTextWidth(const std::wstring& text, HFONT font = nullptr) const;
    void ShowToolTip(HWND window, const std::wstring& text); // an empty text removes it

    // Hands the event to the controller, if there is one. False when the edit model has deleted this control.
    bool Dispatch(CUIEventBase& event);

    bool IsAvailable() const { return m_available; }
    bool IsRefreshing() const { return m_refreshing; }
    const std::optional<std::wstring>& SemanticError() const { return m_semanticError; }

    // The items of a ControlData element. An absent flag takes its default; an absent text stays as it is.
    void ApplyModified(const CXmlNode& element);
    void ApplyAvailable(const CXmlNode& element);
    void ApplyRefreshing(const CXmlNode& element);
    void ApplySemanticError(const CXmlNode& element, std::wstring_view attribute = L"semanticError");
    void ApplyTooltip(const CXmlNode& element, HWND window);
    static void ApplyLabel(const CXmlNode& element, HWND window);
    static void ApplyUnit(const CXmlNode& element, HWND window);
    // These two raise the conversion's error for a text that is no boolean.
    void ApplyEnabled(const CXmlNode& element);
    void ApplyVisible(const CXmlNode& element);

    // For the kinds that take control data as far as it makes sense and say nothing about the rest.
    template <class Steps>
    static void ApplyUntilFailure(Steps steps) noexcept
    {
        try {
            steps();
        } catch (...) {
        }
    }

private:
    std::vector<HWND> ExistingWindows() const;

    ControlContext m_context;
    ViewId m_viewId = 0;
    std::wstring m_tag;
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();

    int m_groupType = kNoGroup;
    bool m_newRow = true;
    int m_column = 0;
    SIZE m_controlSize;
    int m_labelLines = 1;
    bool m_attached = false;

    bool m_enabled = true;
    bool m_available = true;
    bool m_refreshing = false;
    bool m_modified = false;
    std::optional<std::wstring> m_semanticError;
};
