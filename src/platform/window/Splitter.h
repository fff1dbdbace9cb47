#pragma once

#include "platform/window/Window.h"

#include <array>

namespace win {

// Two child windows side by side with a bar between them that the user can drag. The bar keeps its share of the
// width when the splitter is resized.
class Splitter : public Window
{
public:
    enum class Pane
    {
        Left,
        Right,
    };

    static constexpr int kMiddle = -1;

    bool Create(HWND parent, DWORD style, DWORD exStyle);

    HWND GetPane(Pane pane) const { return m_panes[static_cast<size_t>(pane)]; }
    // Takes effect with the next UpdateLayout.
    void SetPane(Pane pane, HWND window) { m_panes[static_cast<size_t>(pane)] = window; }

    // The pane that gets the focus when the splitter does.
    void SetDefaultPane(Pane pane) { m_defaultPane = pane; }

    // The pane that has the whole width to itself, if any. Showing and hiding the windows is the caller's.
    std::optional<Pane> SinglePane() const { return m_singlePane; }
    void SetSinglePane(std::optional<Pane> pane);

    // The left edge of the bar in pixels, or kMiddle.
    int Position() const;
    void SetPosition(int position);

    // On, the panes follow the mouse; off, a halftone bar does and the panes move when the button is released.
    void SetFullDrag(bool fullDrag) { m_fullDrag = fullDrag; }

    void UpdateLayout();

    static int BarWidth();

protected:
    Result HandleMessage(const Message& message) override;

private:
    struct Drag
    {
        int grip;     // where on the bar the mouse took hold
        int position; // where the bar would go now
    };

    static constexpr int kWholeWidth = 10000;

    int MovableWidth() const;
    RECT BarRect(int position) const;
    RECT PaneRect(Pane pane) const;
    bool IsOverBar(POINT point) const;
    void Paint();
    Result OnSetCursor(const Message& message);
    void BeginDrag(POINT point);
    void ContinueDrag(POINT point);
    void EndDrag(bool accept);
    void InvertGhostBar();

    std::array<HWND, 2> m_panes{};
    Pane m_defaultPane = Pane::Left;
    std::optional<Pane> m_singlePane;
    int m_share = kWholeWidth / 2;
    std::optional<int> m_waitingPosition; // asked for while the splitter had no width
    bool m_fullDrag = true;
    std::optional<Drag> m_drag;
};

} // namespace win
