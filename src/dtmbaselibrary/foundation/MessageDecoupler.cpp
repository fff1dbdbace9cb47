/*
 * Carries messages from any thread to the sink by way of a hidden window: Post queues them, and
 * the window's thread takes them up in HandleMessage. Create has to succeed first; OnFinalMessage
 * makes the last call to the sink and ends the object.
 */
#include "dtmbaselibrary/foundation/MessageDecoupler.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"

#include <utility>

namespace {

constexpr const wchar_t* kWindowClass = L"DTMMessageDecoupler";
constexpr LRESULT kHandled = 1;

} // namespace

bool CMessageDecoupler::Create(IDecoupledMessages* sink)
{
    m_sink = sink;
    return win::RegisterWindowClass(kWindowClass) && Window::Create({.className = kWindowClass, .style = 0});
}

bool CMessageDecoupler::Post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Posted to no window, the message would go to the calling thread.
    const HWND window = Handle();
    return window && PostMessageW(window, message, wParam, lParam);
}

win::Result CMessageDecoupler::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case kCloseMessage:
        // Sent from the window's own thread, so WM_CLOSE has been dealt with before this returns.
        SendMessageW(Handle(), WM_CLOSE, 0, 0);
        return kHandled;
    case kForwardMessage:
        if (m_sink)
            LogFailures(L"CMessageDecoupler::HandleMessage",
                        [&] { m_sink->OnDecoupledMessage(message.id, message.wParam, message.lParam); });
        return kHandled;
    default:
        return win::kUnhandled;
    }
}

void CMessageDecoupler::OnFinalMessage()
{
    // The sink is cleared before the call, so nothing that happens during it can reach the sink
    // again.
    if (IDecoupledMessages* sink = std::exchange(m_sink, nullptr))
        LogFailures(L"CMessageDecoupler::OnFinalMessage", [&] { sink->AsynchronousReleaseDTM(); });
    delete this;
}
