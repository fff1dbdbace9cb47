#pragma once

#include "interfaces/Fdt.h"
#include "platform/com/Ptr.h"
#include "platform/window/Window.h"

namespace frame {

// A window of the frame that shows one function of a DTM. A FunctionWindows object opens and closes it.
class ControlWindow : private win::Window
{
public:
    ControlWindow(int functionId, std::wstring invokeId, std::wstring progId);
    ~ControlWindow() override;

    int FunctionId() const { return m_functionId; }
    const std::wstring& InvokeId() const { return m_invokeId; }
    const std::wstring& ProgId() const { return m_progId; }

    // The top-level window, and the control in it. Both are null once it is closed.
    using Window::Handle;
    const com::Ptr<IDtmActiveXControl>& Control() const { return m_control; }
    bool IsOpen() const { return Exists(); }

    // The first window in it with that id or text; null when there is none.
    HWND Item(int id) const;
    HWND Button(const std::wstring& text) const;

    // Pumps until the window has closed; false when it stays.
    [[nodiscard]] bool Closes() const;

    // Creates the control in a new window of its natural size, and gives the answer of its Init.
    bool Open(const std::wstring& title, const std::wstring& functionCall, IDtm* dtm);

    // Closes the window if the control agrees to PrepareToRelease. The window's close box does the same.
    bool Close();

    // Closes the window without asking the control.
    void Abandon();

    // Gives the control this size in pixels.
    void Resize(SIZE size);

private:
    win::Result HandleMessage(const win::Message& message) override;

    const int m_functionId;
    const std::wstring m_invokeId;
    const std::wstring m_progId;
    HWND m_host = nullptr;
    // Where the focus was when another window became active.
    HWND m_lastFocus = nullptr;
    com::Ptr<IDtmActiveXControl> m_control;
};

} // namespace frame
