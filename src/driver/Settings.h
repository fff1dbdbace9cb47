#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace driver {

// Who keys the modem's carrier with RTS.
enum class Access
{
    Handshake = 0,   // the port driver; the modem must show DSR
    NoHandshake = 1, // the reader thread
};

// The time-outs of a serial port, in milliseconds.
struct PortTimeouts
{
    std::uint32_t readInterval;
    std::uint32_t readMultiplier;
    std::uint32_t readConstant;
    std::uint32_t writeMultiplier;
    std::uint32_t writeConstant;
};

// How a communicator uses its port. A value.
class CSettings
{
public:
    void SetPort(std::wstring port) { m_port = std::move(port); }
    const std::wstring& GetPort() const { return m_port; }
    void SetPreambleCount(std::uint8_t count) { m_preambleCount = count; }
    std::uint8_t GetPreambleCount() const { return m_preambleCount; }
    void SetRetries(int retries) { m_retries = retries; }
    int GetRetries() const { return m_retries; }
    void SetAccess(Access access) { m_access = access; }
    Access GetAccess() const { return m_access; }
    void SetPrimaryMaster(bool primary) { m_primaryMaster = primary; }
    bool IsPrimaryMaster() const { return m_primaryMaster; }

    const PortTimeouts& GetHandshakeTimeouts() const { return m_handshakeTimeouts; }
    std::chrono::milliseconds GetRetryDelay() const { return m_retryDelay; }
    // How long RTS stays on after the last byte should have left.
    std::chrono::milliseconds GetRtsHold() const { return m_rtsHold; }

private:
    std::wstring m_port = L"COM1";
    std::uint8_t m_preambleCount = 10;
    int m_retries = 3;
    Access m_access = Access::Handshake;
    bool m_primaryMaster = true;
    PortTimeouts m_handshakeTimeouts{0, 30, 150, 30, 150};
    std::chrono::milliseconds m_retryDelay{0};
    std::chrono::milliseconds m_rtsHold{20};
};

} // namespace driver
