#pragma once

#include "driver/Export.h"

#include <exception>
#include <string>

// A failure of the serial port or of an exchange on it. Always thrown by value.
class QUELWIRE_API serial_io_exception : public std::exception
{
public:
    enum class serial_error
    {
        Timeout = 0,
        PortAccess = 1,
        NotOpen = 2,
        AccessDenied = 3,
        Unsupported = 4,
        NotPresent = 5, // no such port, or the modem has been unplugged
        Synchronization = 6,
    };

    explicit serial_io_exception(serial_error error);
    serial_io_exception(serial_error error, long windowsError);
    serial_io_exception(const serial_io_exception& other);
    serial_io_exception& operator=(const serial_io_exception& other);
    ~serial_io_exception() override;

    serial_error GetError() const;
    long GetWinError() const;
    // The system's words for the Windows error; empty without one.
    const std::string& GetSystemText() const;
    const char* what() const noexcept override;

private:
    serial_error m_error;
    long m_windowsError = 0;
    std::string m_systemText;
};

using SerialError = serial_io_exception::serial_error;
