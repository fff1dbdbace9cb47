#pragma once

#include <string>
#include <vector>

struct ComPortEntry
{
    std::wstring name; // such as "COM12"
};

using ComPortList = std::vector<ComPortEntry>;

// Replaces the list by the ports COM1 to COM256 that the system knows, in ascending order. No port is opened, so one
// that is in use is listed too. Any thread.
void EnumerateComPorts(ComPortList& ports);
