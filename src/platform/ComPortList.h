#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ComPortEntry
{
    std::wstring name; // such as "COM12"
};

using ComPortList = std::vector<ComPortEntry>;

// Replaces the list by the ports COM1 to COM256 that the system knows, in ascending order. No port is opened, so one
// that is in use is listed too. Any thread.
void EnumerateComPorts(ComPortList& ports);

// Whether the text names one of the ports that EnumerateComPorts can list: "COM" in either case and a number from 1 to
// 256 without leading zeros, and nothing else. A port name that comes from a project passes this before it is opened,
// since the device namespace would also open files, pipes and network shares.
bool IsComPortName(std::wstring_view name);
