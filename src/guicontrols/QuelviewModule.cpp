/*
 * Describes the COM server of this library: which classes it can create and under which names. The
 * class table feeds the server description, the description feeds the one module object, and
 * com::GetModule hands that object to the platform code.
 */
#include "guicontrols/EditDTMAddrDialog.h"
#include "guicontrols/QuelcoreAbout.h"
#include "guicontrols/QuelviewAdapter.h"
#include "guicontrols/Resource.h"
#include "guicontrols/SetDeviceAddressDialog.h"
#include "interfaces/MergedProxyStub.h"
#include "platform/com/Module.h"

namespace {

// A new control needs an entry here. Its clsid must be the one its constructor gives to
// CompositeControl, as with QuelcoreAbout, and its versioned name is the plain name with ".1"
// added.
constexpr com::ClassInfo kClasses[] = {
    {
        .clsid = __uuidof(QuelviewAdapter),
        .create = com::CreateObject<CQuelviewAdapter>,
        .description = L"QuelviewAdapter Class",
        .progId = CQuelviewAdapter::kProgId,
        .versionedProgId = L"QS_Quelview.GUIAdapter.1",
        .control = com::ControlInfo{IDB_ADAPTER, ole::kControlMiscStatus},
    },
    {
        .clsid = __uuidof(SetDeviceAddressDialog),
        .create = com::CreateObject<CSetDeviceAddressDialog>,
        .description = L"SetDeviceAddressDialog Class",
        .progId = L"QS_Quelview.SetAddrDialog",
        .versionedProgId = L"QS_Quelview.SetAddrDialog.1",
        .control = com::ControlInfo{IDB_NEW_DEVICE, ole::kControlMiscStatus},
    },
    {
        .clsid = __uuidof(EditDTMAddrDialog),
        .create = com::CreateObject<CEditDTMAddrDialog>,
        .description = L"EditDTMAddrDialog Class",
        .progId = L"QS_Quelview.AddrDialog",
        .versionedProgId = L"QS_Quelview.AddrDialog.1",
        .control = com::ControlInfo{IDB_ADDRESS_LIST, ole::kControlMiscStatus},
    },
    {
        .clsid = __uuidof(QuelcoreAbout),
        .create = com::CreateObject<CQuelcoreAbout>,
        .description = L"QuelcoreAbout Class",
        .progId = CQuelcoreAbout::kProgId,
        .versionedProgId = L"QS_Quelview.About.1",
        .control = com::ControlInfo{IDB_ABOUT, ole::kControlMiscStatus},
    },
};

// The libid comes from the same kQuelviewLibrary that the controls name in their constructors, so
// the two cannot drift apart.
constexpr com::ServerInfo kServer{
    .name = L"QS_Quelview",
    .appId = com::Guid("{E62887CA-4A24-4501-8A20-F1CDF6360E48}"),
    .libid = kQuelviewLibrary.libid,
    .classes = kClasses,
    .proxyStub = &kMergedProxyStub,
};

class CQuelviewModule : public com::Module
{
public:
    constexpr CQuelviewModule() noexcept : Module(kServer) {}
};

// Being constexpr, it is ready before any code of the library runs, so GetModule does not depend
// on the order in which globals are initialised.
constexpr CQuelviewModule kModule;

} // namespace

const com::Module& com::GetModule() noexcept
{
    return kModule;
}
