#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Names the Windows product and its version, for the header of the log.
class CWinOSInfo final
{
public:
    // What the system says about itself.
    struct Facts
    {
        OSVERSIONINFOEXW version{};
        WORD architecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
        DWORD productType = PRODUCT_UNDEFINED;
        bool serverR2 = false;
    };

    // Describes the running system. Both texts are empty when it does not answer.
    CWinOSInfo();
    explicit CWinOSInfo(const Facts& facts) : m_facts(facts) {}

    std::wstring GetOSName() const;
    std::wstring GetOSVersion() const;

private:
    std::optional<Facts> m_facts;
};
