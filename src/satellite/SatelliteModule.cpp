#include "platform/com/Module.h"
#include "satellite/ChannelDictionary.h"

namespace {

constexpr com::ClassInfo kClasses[] = {
    {
        .clsid = __uuidof(ChannelDictionary),
        .create = com::CreateObject<CChannelDictionary>,
        .description = L"ChannelDictionary Class",
    },
};

// The second type library is QuelcoreInterfacesLib.
constexpr com::ServerInfo kServer{.libid = kSatelliteLibrary.libid, .typeLibraryCount = 2, .classes = kClasses};

constexpr com::Module kSatelliteModule(kServer);

} // namespace

const com::Module& com::GetModule() noexcept
{
    return kSatelliteModule;
}
