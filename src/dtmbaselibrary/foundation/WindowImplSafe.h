#pragma once

#include <windows.h>

#include <optional>

// A hidden top-level window whose object may delete itself in OnFinalMessage: that call waits until the
// outermost of any nested messages has returned. It belongs to the thread that creates the window.
class CWindowImplSafe
{
public:
    CWindowImplSafe() = default;
    CWindowImplSafe(const CWindowImplSafe&) = delete;
    CWindowImplSafe& operator=(const CWindowImplSafe&) = delete;
    // A window that is still there is destroyed without a final message.
    virtual ~CWindowImplSafe();

    // Null before the window is created and from its destruction on.
    HWND GetHandle() const { return m_window; }

protected:
    bool CreateHiddenWindow();

    // No result leaves the message to the default handling.
    virtual std::optional<LRESULT> ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnFinalMessage(HWND window) = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    HWND m_destroyedWindow = nullptr;
    unsigned m_nesting = 0;
};
