#include "tools/loop/Redirection.h"

#include "tools/loop/Imports.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include <psapi.h>

namespace loop {
namespace {

// The attached ports by name and the open ones by handle.
struct Ports
{
    std::mutex lock;
    std::map<std::wstring, std::shared_ptr<Port>> attached;
    std::map<HANDLE, std::shared_ptr<Port>> open;
    const std::shared_ptr<Port> system = std::make_shared<Port>();

    bool IsOpen(const std::shared_ptr<Port>& port) const
    {
        return std::ranges::any_of(open, [&](const auto& entry) { return entry.second == port; });
    }
};

// Never destroyed: the redirected imports are called until the process ends.
Ports& AllPorts()
{
    static Ports& ports = *new Ports;
    return ports;
}

// "COM7" for "com7" and for "\\.\COM7"; nothing for the name of a file.
std::optional<std::wstring> PortName(const wchar_t* path)
{
    constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
    std::wstring name = path ? path : L"";
    if (name.starts_with(kDevicePrefix))
        name.erase(0, kDevicePrefix.size());
    std::ranges::transform(name, name.begin(), std::towupper);
    if (!name.starts_with(L"COM") || name.size() == 3 || name.find_first_not_of(L"0123456789", 3) != name.npos)
        return std::nullopt;
    return name;
}

BOOL Finish(DWORD error)
{
    if (error != ERROR_SUCCESS)
        SetLastError(error);
    return error == ERROR_SUCCESS;
}

std::shared_ptr<Port> PortOf(HANDLE handle)
{
    Ports& ports = AllPorts();
    const std::lock_guard lock(ports.lock);
    const auto entry = ports.open.find(handle);
    return entry == ports.open.end() ? ports.system : entry->second;
}

DWORD OpenPort(const std::wstring& name, DWORD flags, HANDLE& handle)
{
    Ports& ports = AllPorts();
    const std::lock_guard lock(ports.lock);
    const auto entry = ports.attached.find(name);
    if (entry == ports.attached.end())
        return ERROR_FILE_NOT_FOUND;
    if (ports.IsOpen(entry->second))
        return ERROR_ACCESS_DENIED;
    const DWORD error = entry->second->Open(flags, handle);
    if (error == ERROR_SUCCESS)
        ports.open[handle] = entry->second;
    return error;
}

DWORD ClosePort(HANDLE handle)
{
    Ports& ports = AllPorts();
    std::unique_lock lock(ports.lock);
    if (const auto entry = ports.open.extract(handle))
        return entry.mapped()->Close(handle);
    lock.unlock();
    return ports.system->Close(handle);
}

bool IsAttached(const std::wstring& name)
{
    const std::lock_guard lock(AllPorts().lock);
    return AllPorts().attached.contains(name);
}

HANDLE WINAPI RedirectedCreateFile(const wchar_t* path, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES* security,
                                   DWORD disposition, DWORD flags, HANDLE model)
{
    const auto name = PortName(path);
    if (!name)
        return LOOP_SYSTEM(CreateFileW)(path, access, sharing, security, disposition, flags, model);
    HANDLE handle = nullptr;
    return Finish(OpenPort(*name, flags, handle)) ? handle : INVALID_HANDLE_VALUE;
}

BOOL WINAPI RedirectedCloseHandle(HANDLE handle)
{
    return Finish(ClosePort(handle));
}

BOOL WINAPI RedirectedGetDefaultCommConfig(const wchar_t* path, COMMCONFIG* config, DWORD* size)
{
    const auto name = PortName(path);
    if (!name || !IsAttached(*name))
        return Finish(ERROR_FILE_NOT_FOUND);
    if (*size < sizeof *config)
        return Finish(ERROR_INSUFFICIENT_BUFFER);
    *config = {};
    *size = config->dwSize = sizeof *config;
    config->dcb = DefaultPortState();
    return TRUE;
}

// The Win32 function that a method of Port stands for.
template <auto Method>
struct Redirected;

template <class... Arguments, DWORD (Port::*Method)(HANDLE, Arguments...)>
struct Redirected<Method>
{
    static BOOL WINAPI Call(HANDLE handle, Arguments... arguments)
    {
        const DWORD error = (PortOf(handle).get()->*Method)(handle, arguments...);
        return Finish(error);
    }
};

struct Replacement
{
    std::string_view name;
    void* function;
};

// Takes only a function of the same type as the one that it replaces.
#define REPLACE(name, function)                                                                                        \
    Replacement                                                                                                        \
    {                                                                                                                  \
#name, reinterpret_cast < void*>(static_cast <decltype(&::name)>(function))                                    \
    }

const Replacement* FindReplacement(std::string_view name)
{
    static const Replacement replacements[] = {
        REPLACE(CreateFileW, RedirectedCreateFile),
        REPLACE(CloseHandle, RedirectedCloseHandle),
        REPLACE(GetDefaultCommConfigW, RedirectedGetDefaultCommConfig),
        REPLACE(ReadFile, Redirected<&Port::Read>::Call),
        REPLACE(WriteFile, Redirected<&Port::Write>::Call),
        REPLACE(WaitCommEvent, Redirected<&Port::WaitEvent>::Call),
        REPLACE(CancelIoEx, Redirected<&Port::Cancel>::Call),
        REPLACE(CancelIo, Redirected<&Port::CancelOwn>::Call),
        REPLACE(PurgeComm, Redirected<&Port::Purge>::Call),
        REPLACE(ClearCommError, Redirected<&Port::ClearError>::Call),
        REPLACE(SetupComm, Redirected<&Port::SetQueues>::Call),
        REPLACE(SetCommMask, Redirected<&Port::SetMask>::Call),
        REPLACE(GetCommState, Redirected<&Port::GetState>::Call),
        REPLACE(SetCommState, Redirected<&Port::SetState>::Call),
        REPLACE(SetCommConfig, Redirected<&Port::SetConfig>::Call),
        REPLACE(GetCommTimeouts, Redirected<&Port::GetTimeouts>::Call),
        REPLACE(SetCommTimeouts, Redirected<&Port::SetTimeouts>::Call),
        REPLACE(GetCommModemStatus, Redirected<&Port::GetModemStatus>::Call),
        REPLACE(EscapeCommFunction, Redirected<&Port::Escape>::Call),
    };
    const Replacement* found = std::ranges::find(replacements, name, &Replacement::name);
    return found == std::end(replacements) ? nullptr : found;
}

struct Import
{
    void** slot;
    const Replacement* replacement;
};

std::vector<Import> ReplaceableImports(HMODULE module)
{
    std::vector<Import> imports;
    for (const ImportedFunction& function : ImportsOf(module)) {
        if (lstrcmpiA(function.library.c_str(), "kernel32.dll") != 0)
            continue;
        if (const Replacement* replacement = FindReplacement(function.name))
            imports.push_back({function.slot, replacement});
    }
    return imports;
}

bool BelongsToWindows(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    wchar_t windows[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    return _wcsnicmp(path, windows, length) == 0 && path[length] == L'\\';
}

void RedirectModule(HMODULE module)
{
    if (BelongsToWindows(module))
        return;
    // The compiler's runtime libraries close handles too, but must be left alone: the code above runs on them.
    const std::vector<Import> imports = ReplaceableImports(module);
    const auto isSerial = [](const Import& import) {
        return import.replacement->name.find("Comm") != std::string::npos;
    };
    if (std::ranges::none_of(imports, isSerial))
        return;

    for (const Import& import : imports)
        Overwrite(import.slot, import.replacement->function);
}

// What the loader tells about a DLL that it has loaded or is about to unload.
struct DllNotification
{
    static constexpr ULONG kLoaded = 1;

    ULONG flags;
    const void* fullName;
    const void* baseName;
    HMODULE module;
};

void CALLBACK OnDllNotification(ULONG reason, const DllNotification* dll, void*) noexcept
{
    if (reason == DllNotification::kLoaded)
        RedirectModule(dll->module);
}

void RedirectFutureModules()
{
    using Register = LONG NTAPI(ULONG flags, decltype(&OnDllNotification) callback, void* context, void** cookie);
    auto* subscribe = FindExport<Register>(GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification");
    void* cookie = nullptr;
    if (!subscribe || subscribe(0, OnDllNotification, nullptr, &cookie) != 0)
        throw std::runtime_error("The loader does not announce DLLs.");
}

void RedirectLoadedModules()
{
    HMODULE modules[1024];
    DWORD size = 0;
    if (!K32EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &size) || size > sizeof modules)
        throw std::runtime_error("The loaded DLLs cannot be listed.");
    for (const HMODULE module : std::span(modules, size / sizeof(HMODULE)))
        RedirectModule(module);
}

} // namespace

void RedirectSerialPorts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        AllPorts();
        RedirectFutureModules();
        RedirectLoadedModules();
    });
}

PortAttachment::PortAttachment(std::wstring name, std::shared_ptr<Port> port)
    : m_name(std::move(name)), m_port(std::move(port))
{
    RedirectSerialPorts();
    const std::lock_guard lock(AllPorts().lock);
    if (PortName(m_name.c_str()) != m_name || !AllPorts().attached.emplace(m_name, m_port).second)
        throw std::invalid_argument("The port's name is taken, or not of the form COM1.");
}

PortAttachment::~PortAttachment()
{
    const std::lock_guard lock(AllPorts().lock);
    AllPorts().attached.erase(m_name);
}

bool PortAttachment::IsOpen() const
{
    const std::lock_guard lock(AllPorts().lock);
    return AllPorts().IsOpen(m_port);
}

} // namespace loop
