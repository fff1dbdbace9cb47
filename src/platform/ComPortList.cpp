#include "platform/ComPortList.h"

#include <windows.h>

namespace {

constexpr int kLastPortNumber = 256;

bool HasDefaultConfiguration(const std::wstring& port)
{
    COMMCONFIG configuration{};
    DWORD size = sizeof configuration;
    configuration.dwSize = size;
    return GetDefaultCommConfigW(port.c_str(), &configuration, &size) != FALSE;
}

} // namespace

void EnumerateComPorts(ComPortList& ports)
{
    ports.clear();
    for (int number = 1; number <= kLastPortNumber; ++number) {
        std::wstring name = L"COM" + std::to_wstring(number);
        if (HasDefaultConfiguration(name))
            ports.push_back({std::move(name)});
    }
}
