#include "interfaces/MergedProxyStub.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Module.h"

// A server with nothing but a type library and merged proxy/stub code.
const com::Module& com::GetModule() noexcept
{
    static constexpr ServerInfo server{.libid = kQuelviewLibrary.libid, .proxyStub = &kMergedProxyStub};
    static constexpr Module module(server);
    return module;
}
