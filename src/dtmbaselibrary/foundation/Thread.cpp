#include "dtmbaselibrary/foundation/Thread.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/PumpingWait.h"
#include "platform/com/Apartment.h"
#include "platform/com/ModuleLock.h"
#include "platform/Handle.h"

#include <process.h>

#include <optional>

namespace Threading {
namespace {

constexpr DWORD kFailedExitCode = 1;

// What a new thread is handed, and owns from then on.
struct InvokeInfo
{
    com::ModuleLock moduleLock;
    // COM frees a server whose locks are gone while code may still be running in it, and frees it regardless
    // when the last apartment closes. Only a reference of the loader's own covers the thread to its end.
    UniqueLibrary module;
    std::wstring location;
    ApartmentMode mode = ApartmentMode::None;
    std::unique_ptr<detail::IThreadBody> body;
};

DWORD RunInApartment(InvokeInfo& info)
{
    std::optional<com::Apartment> apartment;
    if (info.mode != ApartmentMode::None)
        apartment.emplace(info.mode == ApartmentMode::MultiThreaded ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);

    const std::unique_ptr<detail::IThreadBody> body = std::move(info.body);
    return body->Run();
}

unsigned __stdcall ThreadProc(void* argument)
{
    std::unique_ptr<InvokeInfo> info(static_cast<InvokeInfo*>(argument));
    const DWORD exitCode =
        LogFailuresOr(kFailedExitCode, Location::Verbatim(info->location), [&] { return RunInApartment(*info); });

    const HMODULE module = info->module.release();
    info.reset();
    FreeLibraryAndExitThread(module, exitCode);
}

UniqueLibrary ReferenceThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ThreadProc), &module);
    return UniqueLibrary(module);
}

} // namespace

ThreadInfo detail::StartThread(const Location& location, ApartmentMode mode, std::unique_ptr<IThreadBody> body)
{
    auto info = std::make_unique<InvokeInfo>();
    info->module = ReferenceThisModule();
    info->location = location.ToString();
    info->mode = mode;
    info->body = std::move(body);

    unsigned id = 0;
    const ThreadInfo thread{reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &ThreadProc, info.get(), 0, &id)), id};
    if (thread.IsValid())
        info.release();
    return thread;
}

SharedThread::SharedThread(const ThreadInfo& thread)
{
    if (thread.IsValid())
        m_handle = UniqueHandle(thread.handle);
}

void SharedThread::WaitForEnd(bool pumpMessages) const
{
    if (pumpMessages)
        WaitForSingleObjectPumping(m_handle.get(), INFINITE);
    else
        WaitForSingleObject(m_handle.get(), INFINITE);
}

} // namespace Threading
