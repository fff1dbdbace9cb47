#include "driver/SerialIoException.h"

#include "platform/Text.h"

#include <array>
#include <windows.h>

namespace {

std::string SystemText(long windowsError)
{
    std::array<wchar_t, 512> text{};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(windowsError), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        text.data(), static_cast<DWORD>(text.size()), nullptr);
    return Narrow(std::wstring_view(text.data(), length));
}

} // namespace

serial_io_exception::serial_io_exception(serial_error error) : m_error(error) {}

serial_io_exception::serial_io_exception(serial_error error, long windowsError)
    : m_error(error), m_windowsError(windowsError), m_systemText(SystemText(windowsError))
{}

serial_io_exception::serial_io_exception(const serial_io_exception& other) = default;
serial_io_exception& serial_io_exception::operator=(const serial_io_exception& other) = default;
serial_io_exception::~serial_io_exception() = default;

serial_io_exception::serial_error serial_io_exception::GetError() const
{
    return m_error;
}

long serial_io_exception::GetWinError() const
{
    return m_windowsError;
}

const std::string& serial_io_exception::GetSystemText() const
{
    return m_systemText;
}

const char* serial_io_exception::what() const noexcept
{
    switch (m_error) {
    case serial_error::Timeout:
        return "Serial operation timed out";
    case serial_error::PortAccess:
        return "Error accessing the serial port";
    default:
        return "Unknown serial port error";
    }
}
