/*
 * Describes this COM server to the platform layer: its name, its type library, its proxy and stub
 * code, and the classes it can create. The tables are tied together by kServer, which the single
 * module object passes to its base class, and GetModule hands that object out.
 */
#include "dtmcore/DTMCore.h"
#include "dtmcore/jobs/ProgressAdapter.h"
#include "interfaces/MergedProxyStub.h"
#include "platform/com/Module.h"

namespace {

// The component categories by which a frame application finds its DTMs.
constexpr GUID kFdtCategories[] = {
    com::Guid("{036D1490-387B-11D4-86E1-00E0987270B9}"),
    com::Guid("{036D1494-387B-11D4-86E1-00E0987270B9}"),
};

// A class that is to be created from outside needs a row here; only DTMCore is given the component
// categories.
constexpr com::ClassInfo kClasses[] = {
    {
        .clsid = __uuidof(DTMCore),
        .create = com::CreateObject<CDTMCore>,
        .description = L"DTMCore Class",
        .progId = L"QS_Quelcore.DTMCore",
        .versionedProgId = L"QS_Quelcore.DTMCore.1",
        .categories = kFdtCategories,
    },
    {
        .clsid = __uuidof(ProgressAdapter),
        .create = com::CreateObject<CProgressAdapter>,
        .description = L"ProgressAdapter Class",
        .progId = L"QS_Quelcore.ProgressAdapter",
        .versionedProgId = L"QS_Quelcore.ProgressAdapter.1",
    },
};

constexpr com::ServerInfo kServer{
    .name = L"QS_Quelcore",
    .appId = com::Guid("{CE156C31-B1A0-4CC2-9B0C-0850548DC10B}"),
    .libid = kQuelcoreLibrary.libid,
    .classes = kClasses,
    .proxyStub = &kMergedProxyStub,
};

class CQuelcoreModule : public com::Module
{
public:
    constexpr CQuelcoreModule() noexcept : Module(kServer) {}
};

// Constant-initialized, so it is complete before any dynamic initializer runs and GetModule may be
// called that early.
constexpr CQuelcoreModule kModule;

} // namespace

const com::Module& com::GetModule() noexcept
{
    return kModule;
}
