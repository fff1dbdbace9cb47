#pragma once

#include "tools/frame/ControlWindow.h"
#include "tools/frame/Frame.h"
#include "tools/frame/Function.h"

#include <deque>
#include <list>

namespace frame {

// When the frame acts on a DTM's request to open or close a user interface. Frame applications differ in this.
enum class Answering
{
    Later,  // from the message loop
    AtOnce, // inside the request
};

// The user interfaces of one DTM, each in a window of its own. It also serves the DTM's own requests to open and close
// them. It must go before its Frame, and closes what is still open.
//
//     frame::FunctionWindows windows(frame);
//     frame::ControlWindow& log = windows.Open(frame::Function::Log);
//     frame::Click(log.Button(L"Close"));
//     const bool closed = log.Closes();
class FunctionWindows : private win::Window
{
public:
    explicit FunctionWindows(Frame& frame, Answering answering = Answering::Later);
    ~FunctionWindows() override;

    // The object stays, also when its window has closed. Throws std::runtime_error when the DTM names no control for
    // the function or the control refuses.
    ControlWindow& Open(int functionId);
    ControlWindow& Open(Function function) { return Open(static_cast<int>(function)); }

    // The newest open window of that function; null when there is none.
    ControlWindow* Find(int functionId);

    // Pumps until the DTM has had that function opened. Throws std::runtime_error when it never does.
    ControlWindow& Await(int functionId);
    ControlWindow& Await(Function function) { return Await(static_cast<int>(function)); }

    // False when a control refuses.
    bool CloseAll();

    void SetAnswering(Answering answering) { m_answering = answering; }

private:
    ControlWindow& Open(const std::wstring& functionCall);
    void Close(const std::wstring& invokeId);
    void Serve(Call request, std::function<void(const Event&)> work);
    win::Result HandleMessage(const win::Message& message) override;

    Frame& m_frame;
    Answering m_answering;
    std::deque<std::function<void()>> m_requests;
    std::list<ControlWindow> m_windows;
};

} // namespace frame
