#include "dtmbaselibrary/foundation/WinOSInfo.h"

namespace {

using Facts = CWinOSInfo::Facts;

constexpr const wchar_t* kOtherSystem = L"Microsoft OS other than Windows 2000, XP, 2003 Server, 2008 Server, Vista, 7";

struct Edition
{
    DWORD productType;
    const wchar_t* name;
};

constexpr Edition kEditions[] = {
    {0, L"An unknown NAME_PRODUCT"},
    {1, L"Ultimate Edition"},
    {2, L"Home Basic Edition"},
    {3, L"Home Premium Edition"},
    {4, L"Enterprise Edition"},
    {5, L"Home Basic Edition"},
    {6, L"Business Edition"},
    {7, L"Server Standard Edition (full installation)"},
    {8, L"Server Datacenter Edition (full installation)"},
    {9, L"Small Business Server"},
    {10, L"Server Enterprise Edition (full installation)"},
    {11, L"Starter Edition"},
    {12, L"Server Datacenter Edition (core installation)"},
    {13, L"Server Standard Edition (core installation)"},
    {14, L"Server Enterprise Edition (core installation)"},
    {15, L"Server Enterprise Edition for Itanium-based Systems"},
    {16, L"Business Edition"},
    {17, L"Web Server Edition (full installation)"},
    {18, L"Cluster Server Edition"},
    {19, L"Home Server Edition"},
    {20, L"Storage Server Express Edition"},
    {21, L"Storage Server Standard Edition"},
    {22, L"Storage Server Workgroup Edition"},
    {23, L"Storage Server Enterprise Edition"},
    {24, L"Server for Small Business Edition"},
    {25, L"Small Business Server Premium Edition"},
};

bool IsWorkstation(const Facts& facts)
{
    return facts.version.wProductType == VER_NT_WORKSTATION;
}

std::wstring EditionSuffix(const Facts& facts)
{
    for (const Edition& edition : kEditions) {
        if (edition.productType == facts.productType)
            return std::wstring(L" ") + edition.name;
    }
    return {};
}

std::wstring BitnessSuffix(const Facts& facts)
{
    switch (facts.architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return L", 64-bit";
    case PROCESSOR_ARCHITECTURE_INTEL:
        return L", 32-bit";
    default:
        return {};
    }
}

std::wstring Version6Name(const Facts& facts)
{
    switch (facts.version.dwMinorVersion) {
    case 0:
        return IsWorkstation(facts) ? L"Microsoft Windows Vista" : L"Microsoft Windows Server 2008";
    case 1:
        return L"Microsoft Windows 7";
    default:
        return kOtherSystem;
    }
}

std::wstring Version5Product(const Facts& facts)
{
    const bool homeEdition = (facts.version.wSuiteMask & VER_SUITE_PERSONAL) != 0;
    const wchar_t* server2003 = facts.serverR2 ? L"Windows Server 2003 R2" : L"Windows Server 2003";
    switch (facts.version.dwMinorVersion) {
    case 0:
        return IsWorkstation(facts) ? L"Windows 2000 Professional" : L"Windows 2000 Server";
    case 1:
        return (homeEdition ? L"Windows XP Home Edition" : L"Windows XP Professional") + BitnessSuffix(facts);
    case 2:
        return (IsWorkstation(facts) ? L"Windows XP Professional" : server2003) + BitnessSuffix(facts);
    default:
        return {};
    }
}

} // namespace

CWinOSInfo::CWinOSInfo()
{
    Facts facts;
    facts.version.dwOSVersionInfoSize = sizeof facts.version;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&facts.version)))
        return;

    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    facts.architecture = system.wProcessorArchitecture;
    GetProductInfo(6, 0, 0, 0, &facts.productType);
    facts.serverR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    m_facts = facts;
}

std::wstring CWinOSInfo::GetOSName() const
{
    if (!m_facts)
        return {};

    const OSVERSIONINFOEXW& version = m_facts->version;
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT || version.dwMajorVersion <= 4)
        return kOtherSystem;

    std::wstring name = L"Microsoft ";
    if (version.dwMajorVersion == 6)
        name = Version6Name(*m_facts) + EditionSuffix(*m_facts) + BitnessSuffix(*m_facts);
    else if (version.dwMajorVersion == 5)
        name += Version5Product(*m_facts);

    const std::wstring servicePack = version.szCSDVersion;
    return servicePack.empty() ? name : name + L',' + servicePack;
}

std::wstring CWinOSInfo::GetOSVersion() const
{
    if (!m_facts)
        return {};

    const OSVERSIONINFOEXW& version = m_facts->version;
    const std::wstring build = std::to_wstring(version.dwBuildNumber);
    return std::to_wstring(version.dwMajorVersion) + L'.' + std::to_wstring(version.dwMinorVersion) + L'.' + build +
           L" build " + build;
}
