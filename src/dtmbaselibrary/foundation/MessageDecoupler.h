#pragma once

#include "platform/com/ModuleLock.h"
#include "platform/window/Window.h"

// What a CMessageDecoupler delivers, on the thread that created it.
class IDecoupledMessages
{
public:
    virtual ~IDecoupledMessages() = default;

    virtual void OnDecoupledMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The last call, after the window is gone and every message to it has returned.
    virtual void AsynchronousReleaseDTM() = 0;
};

// The hidden window through which any thread reaches the frame's thread. Allocate it with new: once Create
// has succeeded the window owns the object, which deletes itself after its final message.
class CMessageDecoupler final : private win::Window
{
public:
    static constexpr UINT kCloseMessage = WM_APP + 99;
    static constexpr UINT kForwardMessage = WM_APP + 100;

    // Creates the window on the calling thread. After a failure the object is still the caller's.
    bool Create(IDecoupledMessages* sink);

    // Null before the window is created and from its destruction on.
    HWND GetHandle() const { return Handle(); }

    // For a sink that goes away before the window does.
    void ForgetSink() { m_sink = nullptr; }

    // False when there is no window or the message cannot be posted.
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    win::Result HandleMessage(const win::Message& message) override;
    void OnFinalMessage() override;

    com::ModuleLock m_moduleLock;
    IDecoupledMessages* m_sink = nullptr;
};
