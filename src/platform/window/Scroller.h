#pragma once

#include "platform/window/Window.h"

namespace win {

// Scrolls the child windows of a window whose content is larger than its client area: by scroll bars, which show
// only when needed, by the mouse wheel and by the keyboard. The window passes its messages on to HandleMessage.
class Scroller
{
public:
    explicit Scroller(const Window& window) : m_window(window) {}

    SIZE Extent() const { return m_extent; }
    void SetExtent(SIZE extent);

    // The point of the content that lies at the client area's origin.
    POINT Offset() const { return m_offset; }
    void ScrollTo(POINT offset);

    // WM_SIZE is acted on but left unhandled.
    Result HandleMessage(const Message& message);

private:
    void UpdateBars();
    void Scroll(int bar, int request);
    Result OnWheel(const Message& message);
    Result OnKey(WPARAM key);

    const Window& m_window;
    SIZE m_extent{};
    POINT m_offset{};
    int m_wheelDelta = 0;
    bool m_updatingBars = false;
};

} // namespace win
