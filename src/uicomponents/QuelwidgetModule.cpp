#include "interfaces/MergedProxyStub.h"
#include "platform/com/Module.h"
#include "uicomponents/HARTConfigurationUI.h"
#include "uicomponents/HARTLifeListUI.h"
#include "uicomponents/ProgressBarControl.h"
#include "uicomponents/Resource.h"

namespace {

constexpr com::ClassInfo kClasses[] = {
    {
        .clsid = __uuidof(HARTConfigurationUI),
        .create = com::CreateObject<CHARTConfigurationUI>,
        .description = L"HARTConfigurationUI Class",
        .progId = L"QS_Quelpanel.Config",
        .versionedProgId = L"QS_Quelpanel.Config.1",
        .control = com::ControlInfo{IDB_SETTINGS, ole::kControlMiscStatus},
    },
    {
        .clsid = __uuidof(HARTLifeListUI),
        .create = com::CreateObject<CHARTLifeListUI>,
        .description = L"HARTLifeListUI Class",
        .progId = L"QS_Quelpanel.LiveListis",
        .versionedProgId = L"QS_Quelpanel.LiveList.1",
        .control = com::ControlInfo{IDB_LIVE_LIST, ole::kControlMiscStatus},
    },
    {
        .clsid = __uuidof(ProgressBarControl),
        .create = com::CreateObject<CProgressBarControl>,
        .description = L"ProgressBarControl Class",
        .progId = L"QS_Quelpanel.ProgBarCo",
        .versionedProgId = L"QS_Quelpanel.ProgBar.1",
        .control = com::ControlInfo{IDB_PROGRESS, ole::kControlMiscStatus},
    },
};

constexpr com::ServerInfo kServer{
    .name = L"QS_Quelwidget",
    .appId = com::Guid("{0F3A8549-5192-49BD-929E-56461C93D7F7}"),
    .libid = kQuelwidgetLibrary.libid,
    .classes = kClasses,
    .proxyStub = &kMergedProxyStub,
};

class CQuelwidgetModule : public com::Module
{
public:
    constexpr CQuelwidgetModule() noexcept : Module(kServer) {}
};

constexpr CQuelwidgetModule kModule;

} // namespace

const com::Module& com::GetModule() noexcept
{
    return kModule;
}
