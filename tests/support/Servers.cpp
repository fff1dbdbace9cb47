#include "tests/support/Servers.h"

#include "platform/Handle.h"

namespace test {

int RunProgram(std::wstring command)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        com::Raise(HRESULT_FROM_WIN32(GetLastError()));
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);

    if (!PumpUntil([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }))
        TerminateProcess(process.get(), WAIT_TIMEOUT);
    DWORD status = STILL_ACTIVE;
    GetExitCodeProcess(process.get(), &status);
    return static_cast<int>(status);
}

int Regsvr32(std::wstring_view fileName, std::wstring_view option)
{
    return RunProgram(L"regsvr32 /s " + std::wstring(option) + L" \"" + frame::ServerPath(fileName).wstring() + L'"');
}

com::Ptr<IGlobalInterfaceTable> GlobalInterfaceTable()
{
    return com::CreateInstance<IGlobalInterfaceTable>(CLSID_StdGlobalInterfaceTable);
}

} // namespace test
