/*
 * Tries a port by opening it and, for direct access, reading its modem lines; the handle closes on
 * return.
 */
#include "uicomponents/PortSelfTest.h"

#include "platform/ComPortList.h"
#include "platform/Handle.h"

namespace {

UniqueHandle OpenPort(const std::wstring& port)
{
    COMMCONFIG config{};
    DWORD size = config.dwSize = sizeof config;
    if (!IsComPortName(port) || !GetDefaultCommConfigW(port.c_str(), &config, &size))
        return nullptr;
    // Ports from COM10 up open only with this prefix, as in "\\.\COM12".
    const std::wstring device = LR"(\\.\)" + port;
    // Sharing mode 0 asks for sole use, so a port held by another program counts as not opening.
    return AdoptFileHandle(
        CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

} // namespace

SelfTestResult TestPort(const std::wstring& port, bool directAccess)
{
    const UniqueHandle device = OpenPort(port);
    if (!device)
        return SelfTestResult::PortDoesNotOpen;
    if (!directAccess)
        return SelfTestResult::PortOpens;
    DWORD lines = 0;
    const bool modemReady = GetCommModemStatus(device.get(), &lines) && (lines & MS_DSR_ON) != 0;
    return modemReady ? SelfTestResult::ModemConnected : SelfTestResult::NoModem;
}
