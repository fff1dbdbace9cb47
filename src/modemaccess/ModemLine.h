#pragma once

#include "driver/IHARTDriverCallBack.h"
#include "modemaccess/CommunicationLog.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

// What IHARTModemAccess::Setup was given.
struct ModemOptions
{
    std::wstring port;
    bool emulatedAccess;
    bool secondaryMaster;
    int preambles;
    int retries;
    int scanStartAddress;
    int scanEndAddress;
    IHARTDriverCallBack* callback;
};

struct ModemClosedError : std::runtime_error
{
    ModemClosedError() : std::runtime_error("The HART modem is not open.") {}
};

// One opening of the driver, shared by all who talk through it. It never opens again, so a scan cannot run on into a
// later set-up. Any thread.
class CModemLine final : private IHARTDriverCallBack
{
public:
    // The driver's time-outs are shorter while scanning.
    enum class Timeouts
    {
        Normal,
        Scanning,
    };

    // The line is closed from the start when the driver refuses the options.
    CModemLine(ModemOptions options, CCommunicationLog log);
    ~CModemLine();

    const ModemOptions& GetOptions() const { return m_options; }
    bool IsOpen() const;
    // Returns when the running exchange has ended and the port is closed.
    void Close();

    // Waits its turn. Throws serial_io_exception from the driver, ModemClosedError, and other standard exceptions.
    CHartMessage Exchange(CHartMessage request, Timeouts timeouts);

private:
    class Turn;

    CHartMessage RunExchange(CHartMessage& request, Timeouts timeouts);
    void OnBurstFrame(LongAddress address, const unsigned char* frame, unsigned int length) override;

    const ModemOptions m_options;
    const CCommunicationLog m_log;
    void* m_driver = nullptr; // belongs to whoever has the turn

    // Turns go by ticket. With a plain mutex a scan could keep the other threads from the line for minutes.
    mutable std::mutex m_lock;
    std::condition_variable m_turnEnded;
    unsigned m_nextTicket = 0;
    unsigned m_currentTicket = 0;
    bool m_open = false;
};
