#include "tools/loop/TtyPort.h"

#include <algorithm>

namespace loop {
namespace {

class HostPort : public Port
{
public:
    explicit HostPort(const std::wstring& path) : m_path(L"\\\\?\\unix" + path)
    {
        std::ranges::replace(m_path, L'/', L'\\');
    }

    DWORD Open(DWORD flags, HANDLE& handle) override
    {
        handle = LOOP_SYSTEM(CreateFileW)(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          flags & FILE_FLAG_OVERLAPPED, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return GetLastError();
        DWORD lines = 0;
        m_hasModemLines = Port::GetModemStatus(handle, &lines) == ERROR_SUCCESS;
        return ERROR_SUCCESS;
    }

    DWORD SetState(HANDLE handle, DCB* state) override
    {
        DCB possible = *state;
        if (!m_hasModemLines) {
            possible.fParity = FALSE;
            possible.Parity = NOPARITY;
            possible.fOutxDsrFlow = FALSE;
            possible.fRtsControl = RTS_CONTROL_DISABLE;
        }
        return Port::SetState(handle, &possible);
    }

    DWORD GetModemStatus(HANDLE handle, DWORD* status) override
    {
        if (m_hasModemLines)
            return Port::GetModemStatus(handle, status);
        *status = MS_DSR_ON;
        return ERROR_SUCCESS;
    }

    DWORD Escape(HANDLE handle, DWORD function) override
    {
        return m_hasModemLines ? Port::Escape(handle, function) : ERROR_SUCCESS;
    }

private:
    std::wstring m_path;
    bool m_hasModemLines = false;
};

} // namespace

TtyPort::TtyPort(const std::wstring& path, std::wstring portName)
    : m_attachment(std::move(portName), std::make_shared<HostPort>(path))
{}

} // namespace loop
