/*
 * Describes the COM server and its one class in constant tables, which GetModule hands to the
 * platform code through a module object. The tables point at each other, so all of them have
 * static storage.
 */
#include "commlogview/CommLogView.h"
#include "commlogview/Resource.h"
#include "interfaces/MergedProxyStub.h"
#include "platform/com/Module.h"

namespace {

// The versioned name is written out by hand: it has to stay kProgId followed by ".1".
constexpr com::ClassInfo kClasses[] = {{
    .clsid = __uuidof(CommLogView),
    .create = com::CreateObject<CCommLogView>,
    .description = L"CommLogView Class",
    .progId = CCommLogView::kProgId,
    .versionedProgId = L"QS_Quelscribe.LogView.1",
    .control = com::ControlInfo{.toolboxBitmap = IDB_COMMLOGVIEW, .miscStatus = ole::kControlMiscStatus},
}};

constexpr com::ServerInfo kServer{
    .name = L"QS_Quellog",
    .appId = com::Guid("{AEC7BEE0-5A8D-4237-B8B0-982BEB353C4E}"),
    .libid = kQuellogLibrary.libid,
    .classes = kClasses,
    .proxyStub = &kMergedProxyStub,
};

class CQuellogModule : public com::Module
{
public:
    constexpr CQuellogModule() noexcept : Module(kServer) {}
};

constexpr CQuellogModule kModule;

} // namespace

const com::Module& com::GetModule() noexcept
{
    return kModule;
}
