#include "modemaccess/HARTModemAccess.h"

int CHARTModemAccess::Setup(const wchar_t* port, bool emulatedAccess, bool secondaryMaster, int preambles, int retries,
                            int scanStartAddress, int scanEndAddress, IHARTDriverCallBack* callback)
{
    const std::lock_guard lock(m_setupLock);
    const bool ready = ReplaceLine({port ? port : L"", emulatedAccess, secondaryMaster, preambles, retries,
                                    scanStartAddress, scanEndAddress, callback});
    return ready ? 0 : -1;
}

bool CHARTModemAccess::Open()
{
    const std::lock_guard lock(m_setupLock);
    const auto line = GetLine();
    return line && (line->IsOpen() || ReplaceLine(line->GetOptions()));
}

void CHARTModemAccess::Close()
{
    const std::lock_guard lock(m_setupLock);
    if (const auto line = GetLine())
        line->Close();
}

CHartMessage CHARTModemAccess::Transact(const CHartMessage& request)
{
    return GetOpenLine()->Exchange(request, CModemLine::Timeouts::Normal);
}

std::shared_ptr<CModemLine> CHARTModemAccess::GetOpenLine() const
{
    auto line = GetLine();
    if (line && line->IsOpen())
        return line;
    const ModemClosedError error;
    m_log.Failure(error.what());
    throw error;
}

std::shared_ptr<CModemLine> CHARTModemAccess::GetLine() const
{
    const std::lock_guard lock(m_lineLock);
    return m_line;
}

bool CHARTModemAccess::ReplaceLine(const ModemOptions& options)
{
    // A port cannot be open twice.
    if (const auto previous = GetLine())
        previous->Close();
    const auto line = std::make_shared<CModemLine>(options, m_log);
    const std::lock_guard lock(m_lineLock);
    m_line = line;
    return line->IsOpen();
}
