#pragma once

#include "platform/window/Message.h"
#include "platform/window/WindowFunctions.h"

#include <functional>
#include <memory>

namespace win {

// An object that sees the messages of one window, which it either creates or subclasses. It is used on the
// window's thread only. A handler may destroy the window or delete the object; an exception that leaves a
// handler ends there, and the message gets its default processing.
class Window
{
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Destroys a created window and lets go of a subclassed one. The handler sees nothing of that any more:
    // a class that needs its WM_DESTROY calls Destroy() in its own destructor.
    virtual ~Window();

    // Null before the window exists and after it has gone.
    HWND Handle() const { return m_handle; }
    bool Exists() const { return m_handle != nullptr; }

    // Creates a window of any registered class. The handler sees the messages that follow WM_CREATE.
    bool Create(const CreateParams& params);
    void Destroy();

    bool Subclass(HWND window);
    void Unsubclass();

    // Expires with this object. A handler takes it before a call that may end in the object's deletion.
    std::weak_ptr<const void> Lifetime() const { return m_lifetime; }

protected:
    virtual Result HandleMessage(const Message& message);

    // The window has gone and none of its messages is being handled any more; the object may delete itself.
    virtual void OnFinalMessage() {}

    // Runs the window's own processing now, for a handler that wants to act after it.
    LRESULT DefaultProcessing(const Message& message);

    // Subclasses a window that this object is to destroy.
    bool Adopt(HWND window);

    // Calls the handler as the window procedure does, but lets exceptions through.
    Result Dispatch(const Message& message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId,
                                      DWORD_PTR self) noexcept;
    void LeaveHandler() noexcept;

    HWND m_handle = nullptr;
    bool m_owned = false;
    bool m_finalMessageDue = false;
    int m_handlerDepth = 0;
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
};

// A window that is a member of the object that handles its messages.
class ContainedWindow final : public Window
{
public:
    using Handler = std::function<Result(const Message&)>;

    explicit ContainedWindow(Handler handler) : m_handler(std::move(handler)) {}

    using Window::DefaultProcessing;

private:
    Result HandleMessage(const Message& message) override;

    Handler m_handler;
};

} // namespace win
