/*
 * Counts the handles, GDI objects and threads of the calling process, reads its private memory,
 * and separately sums its processor time. Now() runs the four measurements in turn, and none keeps
 * state between calls.
 */
#include "tools/run/Resources.h"

#include "platform/Handle.h"

#include <psapi.h>
#include <tlhelp32.h>

namespace run {
namespace {

// Wine answers 0 when asked for the number of handles or GDI objects, so each possible one is tried.
constexpr UINT_PTR kTableSize = 0x10000;

// Tries 4, 8, 12 and so on up to 0xFFFC, since handle values are multiples of four. One counts
// when its flags can be read.
long CountHandles()
{
    constexpr UINT_PTR kStep = 4;
    long count = 0;
    DWORD flags = 0;
    for (UINT_PTR value = kStep; value < kTableSize; value += kStep)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
    return count;
}

long CountGdiObjects()
{
    long count = 0;
    for (UINT_PTR index = 1; index < kTableSize; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

long CountThreads()
{
    // The snapshot covers the threads of the whole system, hence the owner comparison below.
    const UniqueHandle snapshot = AdoptFileHandle(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    long count = 0;
    for (BOOL found = Thread32First(snapshot.get(), &thread); found; found = Thread32Next(snapshot.get(), &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

long long PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

} // namespace

Resources Resources::Now()
{
    // Braces evaluate left to right, so the handles are counted before CountThreads opens its
    // snapshot handle.
    return {CountHandles(), CountGdiObjects(), CountThreads(), PrivateBytes()};
}

std::chrono::duration<double> ProcessorTime()
{
    using FileTimeUnits = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
    const auto length = [](const FILETIME& time) {
        // A high part of 1 and a low part of 0 give 4294967296 units of 100 ns, about 429.5 s.
        return FileTimeUnits(static_cast<long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return length(kernel) + length(user);
}

} // namespace run
