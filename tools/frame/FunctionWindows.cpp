/*
 * Opens, finds and closes the control windows of one DTM, for the frame itself and at the DTM's
 * own request. Container hooks catch those requests and either run the work at once or queue it
 * and post a message, so that HandleMessage runs it from the message loop. Both ways end in the
 * same Open and Close. Windows are added to a list and not taken out before destruction, so
 * references to them stay valid.
 */
#include "tools/frame/FunctionWindows.h"

#include "platform/ScopeExit.h"
#include "tools/frame/Ask.h"
#include "tools/frame/Pump.h"

#include <commctrl.h>

#include <ranges>
#include <stdexcept>

namespace frame {
namespace {

constexpr UINT kServeRequest = WM_APP;

} // namespace

FunctionWindows::FunctionWindows(Frame& frame, Answering answering) : m_frame(frame), m_answering(answering)
{
    if (!Create({.className = WC_STATICW, .parent = HWND_MESSAGE, .style = 0}))
        com::Raise(E_HANDLE);
    Serve(Call::OpenActiveXControlRequest, [this](const Event& request) { Open(request.arguments.at(1)); });
    Serve(Call::CloseActiveXControlRequest, [this](const Event& request) { Close(request.arguments.at(0)); });
}

FunctionWindows::~FunctionWindows()
{
    // Closing a control may serve messages.
    Destroy();
    // After Destroy the hooks find that Exists is false, so a request that arrives while the
    // windows close is dropped.
    com::Guard([&] { CloseAll(); });
}

ControlWindow& FunctionWindows::Open(int functionId)
{
    return Open(FunctionCallDocument(functionId));
}

ControlWindow& FunctionWindows::Open(const std::wstring& functionCall)
{
    const int functionId = std::stoi(AttributeValue(functionCall, L"functionId"));
    const std::wstring progId = AskText(m_frame.DtmAs<IDtmActiveXInformation>(),
                                        &IDtmActiveXInformation::GetActiveXProgId, com::Bstr(functionCall));
    if (progId.empty())
        throw std::runtime_error("The DTM has no control for function " + std::to_string(functionId));

    // The list keeps closed and refused windows too, so its size gives a new window an id of its
    // own: window-1, then window-2.
    const std::wstring invokeId = L"window-" + std::to_wstring(m_windows.size() + 1);
    ControlWindow& window = m_windows.emplace_back(functionId, invokeId, progId);
    // Abandons the window when a step below throws; its entry stays in the list.
    ScopeExit undo([&] { window.Abandon(); });
    const std::wstring title = m_frame.Options().systemTag + L" - " + FunctionNames(m_frame.GetFunctions())[functionId];
    if (!window.Open(title, functionCall, m_frame.Dtm().Get()))
        throw std::runtime_error("The control of function " + std::to_string(functionId) + " refused Init");
    undo.Dismiss();
    return window;
}

ControlWindow* FunctionWindows::Find(int functionId)
{
    for (ControlWindow& window : m_windows | std::views::reverse) {
        if (window.FunctionId() == functionId && window.Control())
            return &window;
    }
    return nullptr;
}

ControlWindow& FunctionWindows::Await(int functionId)
{
    if (!PumpUntil([&] { return Find(functionId) != nullptr; }))
        throw std::runtime_error("Function " + std::to_string(functionId) + " was not opened");
    return *Find(functionId);
}

bool FunctionWindows::CloseAll()
{
    bool closed = true;
    // There is no early exit: a refusal does not keep the later windows from being closed.
    for (ControlWindow& window : m_windows)
        closed &= window.Close();
    return closed;
}

void FunctionWindows::Close(const std::wstring& invokeId)
{
    for (ControlWindow& window : m_windows) {
        if (window.InvokeId() == invokeId)
            window.Close();
    }
}

void FunctionWindows::Serve(Call request, std::function<void(const Event&)> work)
{
    // The container keeps its hooks for longer than this object lives.
    m_frame.GetContainer().On(request, [this, alive = Lifetime(), work](const Event& event) {
        // The lifetime is tested first, since Exists may only be called on a living object.
        if (alive.expired() || !Exists())
            return;
        if (m_answering == Answering::AtOnce)
            return work(event);
        m_requests.push_back([work, event] { work(event); });
        // One message goes out for each queued request, so HandleMessage finds the queue filled.
        PostMessageW(Handle(), kServeRequest, 0, 0);
    });
}

win::Result FunctionWindows::HandleMessage(const win::Message& message)
{
    if (message.id != kServeRequest)
        return win::kUnhandled;
    // Taken out before it runs, since the work may serve messages and enter here again for the
    // next request.
    const std::function<void()> request = std::move(m_requests.front());
    m_requests.pop_front();
    request();
    return 0;
}

} // namespace frame
