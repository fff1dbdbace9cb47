/*
 * Registers ProxyServer.dll and then calls a local object from another apartment, so that the
 * calls travel through proxies and stubs. Dialog answers with fixed values, and the test compares
 * them with what arrives at the far side. Registration is first undone once and compared with the
 * registry as it was, then made again for the calls.
 */
#include "interfaces/Quelview.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"
#include "tests/support/Servers.h"

#include <gmock/gmock.h>

namespace {

class Dialog : public com::ObjectRoot,
               public com::Dual<IEditDTMAddrDialog2, kQuelviewLibrary>,
               public com::Dual<IQuelviewAdapter, kQuelviewLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IEditDTMAddrDialog2, IQuelviewAdapter>;

    STDMETHODIMP HasAddressChanged(VARIANT_BOOL* changed) override { return com::Return(changed, VARIANT_TRUE); }
    STDMETHODIMP ApplyNewDeviceAddress() override { return S_FALSE; }
    STDMETHODIMP GetFunctionId(BSTR* functionId) override { return com::ReturnText(functionId, L"2"); }
};

TEST(MergedProxyStub, MarshalsWhatNoTypeLibraryDescribesAndUnregistersCleanly)
{
    // Without keeps the lines of its first argument that the second lacks, so an empty result
    // means that registering and unregistering added nothing.
    const test::RegistryLines before = test::SnapshotRegistry();
    ASSERT_EQ(test::Regsvr32(L"ProxyServer.dll"), 0);
    ASSERT_EQ(test::Regsvr32(L"ProxyServer.dll", L"/u"), 0);
    EXPECT_THAT(test::Without(test::SnapshotRegistry(), before), testing::IsEmpty());

    ASSERT_EQ(test::Regsvr32(L"ProxyServer.dll"), 0);
    test::UseFromOtherApartment<IEditDTMAddrDialog2>(com::Make<Dialog>().Get(), [](const auto& proxy) {
        VARIANT_BOOL changed = VARIANT_FALSE;
        EXPECT_EQ(proxy->HasAddressChanged(&changed), S_OK);
        EXPECT_EQ(changed, VARIANT_TRUE);
        // S_FALSE is a success code other than S_OK, so this shows that the method's own result
        // crosses the apartments.
        EXPECT_EQ(proxy->ApplyNewDeviceAddress(), S_FALSE);

        UINT typeInfoCount = 0;
        EXPECT_EQ(proxy->GetTypeInfoCount(&typeInfoCount), S_OK);
        EXPECT_EQ(typeInfoCount, 1u);

        com::Bstr functionId;
        EXPECT_EQ(com::Query<IQuelviewAdapter>(proxy.Get())->GetFunctionId(functionId.Put()), S_OK);
        EXPECT_EQ(functionId.ToString(), L"2");
    });
}

} // namespace
