#pragma once

#include "modemaccess/IHARTModemAccess.h"
#include "modemaccess/ModemLine.h"

#include <memory>

// Opens and closes the line and leads everyone to the present one.
class CHARTModemAccess final : public IHARTModemAccess
{
public:
    explicit CHARTModemAccess(CCommunicationLog log) : m_log(log) {}

    int Setup(const wchar_t* port, bool emulatedAccess, bool secondaryMaster, int preambles, int retries,
              int scanStartAddress, int scanEndAddress, IHARTDriverCallBack* callback) override;
    bool Open() override;
    void Close() override;
    CHartMessage Transact(const CHartMessage& request) override;

    // Throws ModemClosedError when there is none.
    std::shared_ptr<CModemLine> GetOpenLine() const;
    const CCommunicationLog& GetLog() const { return m_log; }

private:
    std::shared_ptr<CModemLine> GetLine() const;
    bool ReplaceLine(const ModemOptions& options);

    const CCommunicationLog m_log;
    std::mutex m_setupLock; // one Setup, Open or Close at a time; taken first
    mutable std::mutex m_lineLock;
    std::shared_ptr<CModemLine> m_line; // null before the first set-up; may be closed
};
