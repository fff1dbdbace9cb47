#pragma once

#include "tools/loop/Redirection.h"

namespace loop {

// Offers a serial device or a pseudo-terminal of the host as a COM port for as long as it lives. The bytes and the
// time-outs are Wine's. A pseudo-terminal has no parity and no modem lines, so only those are made up for it.
class TtyPort
{
public:
    // The path is the host's, from the root: L"/dev/ttyUSB0". It is opened whenever the port is.
    explicit TtyPort(const std::wstring& path, std::wstring portName = L"COM1");

    const std::wstring& PortName() const { return m_attachment.Name(); }

private:
    PortAttachment m_attachment;
};

} // namespace loop
