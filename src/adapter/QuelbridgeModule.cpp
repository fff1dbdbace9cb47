#include "interfaces/TypeLibraries.h"
#include "platform/com/Module.h"

namespace {

// A server without classes: it is there to register the type library that marshals IProgressNotification.
constexpr com::ServerInfo kServer{
    .name = L"QS_Quelbridge",
    .appId = com::Guid("{4A2AAD8D-968C-428A-8636-837FD3268BC5}"),
    .libid = kQuelbridgeLibrary.libid,
};

class CQuelbridgeModule : public com::Module
{
public:
    constexpr CQuelbridgeModule() noexcept : Module(kServer) {}
};

constexpr CQuelbridgeModule kModule;

} // namespace

const com::Module& com::GetModule() noexcept
{
    return kModule;
}
