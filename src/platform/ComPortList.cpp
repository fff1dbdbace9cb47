/*
 * Checks the names of serial ports and lists the ports that the system has a default configuration
 * for. Both functions use the same upper limit, so a listed name also passes the check.
 */
#include "platform/ComPortList.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr int kLastPortNumber = 256;
constexpr std::wstring_view kPrefix = L"COM";
constexpr std::size_t kMostDigits = 3;

wchar_t AsciiUpper(wchar_t character)
{
    return character >= L'a' && character <= L'z' ? static_cast<wchar_t>(character - L'a' + L'A') : character;
}

bool HasDefaultConfiguration(const std::wstring& port)
{
    COMMCONFIG configuration{};
    DWORD size = sizeof configuration;
    // The structure has to state its own size before the call, and the call also takes the size of
    // the buffer.
    configuration.dwSize = size;
    return GetDefaultCommConfigW(port.c_str(), &configuration, &size) != FALSE;
}

} // namespace

bool IsComPortName(std::wstring_view name)
{
    if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + kMostDigits)
        return false;
    // Only a to z are folded, so the outcome does not depend on a locale.
    if (!std::ranges::equal(name.substr(0, kPrefix.size()), kPrefix, {}, AsciiUpper))
        return false;
    const std::wstring_view digits = name.substr(kPrefix.size());
    if (digits.front() == L'0')
        return false;
    // The length check leaves at most three digits, so the number stays at or below 999 and cannot
    // overflow.
    int number = 0;
    for (const wchar_t digit : digits) {
        if (digit < L'0' || digit > L'9')
            return false;
        number = number * 10 + (digit - L'0');
    }
    return number <= kLastPortNumber;
}

void EnumerateComPorts(ComPortList& ports)
{
    ports.clear();
    for (int number = 1; number <= kLastPortNumber; ++number) {
        std::wstring name = L"COM" + std::to_wstring(number);
        if (HasDefaultConfiguration(name))
            ports.push_back({std::move(name)});
    }
}
