#pragma once

#include <string>

enum class SelfTestResult
{
    PortDoesNotOpen,
    PortOpens, // all that can be told without modem lines
    NoModem,
    ModemConnected,
};

// Opens the port for a moment and sends nothing. With direct access a modem shows itself by DSR.
SelfTestResult TestPort(const std::wstring& port, bool directAccess);
