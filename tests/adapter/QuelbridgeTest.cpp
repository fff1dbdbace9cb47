/*
 * Drives the server DLL from outside: registration by comparing registry snapshots, its exports
 * through function pointers, and marshalling by a call from another apartment. The first and third
 * tests change the registry and end by removing what they registered. The second needs no
 * registration, since it loads the file by path.
 */
#include "platform/com/Bstr.h"
#include "platform/Handle.h"
#include "tests/support/Servers.h"
#include "tools/frame/DeviceDtm.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kServer[] = L"Quelbridge.dll";

TEST(Quelbridge, Regsvr32RegistersItAndLeavesNothingBehind)
{
    // Baseline for both ends of the test: the new keys are what it lacks, and after /u nothing may
    // differ from it.
    const test::RegistryLines before = test::SnapshotRegistry();

    ASSERT_EQ(test::Regsvr32(kServer), 0);
    const test::RegistryLines registered = test::SnapshotRegistry();
    EXPECT_THAT(test::Without(registered, before),
                testing::IsSupersetOf({
                    L"AppID\\{4A2AAD8D-968C-428A-8636-837FD3268BC5}:=QS_Quelbridge",
                    L"AppID\\QS_Quelbridge.DLL:AppID={4A2AAD8D-968C-428A-8636-837FD3268BC5}",
                }));
    com::Bstr path;
    EXPECT_EQ(QueryPathOfRegTypeLib(kQuelbridgeLibrary.libid, 1, 0, 0, path.Put()), S_OK);
    EXPECT_STRCASEEQ(frame::ServerPath(kServer).string().c_str(), std::filesystem::path(path.Get()).string().c_str());

    ASSERT_EQ(test::Regsvr32(kServer), 0);
    EXPECT_TRUE(test::SnapshotRegistry() == registered);

    ASSERT_EQ(test::Regsvr32(kServer, L"/u"), 0);
    EXPECT_THAT(test::RegistryChangesSince(before), IsEmpty());
}

TEST(Quelbridge, HasNoClassObjects)
{
    const UniqueLibrary server(LoadLibraryW(frame::ServerPath(kServer).c_str()));
    const auto getClassObject = FindExport<HRESULT WINAPI(REFCLSID, REFIID, void**)>(server.get(), "DllGetClassObject");
    const auto canUnloadNow = FindExport<HRESULT WINAPI()>(server.get(), "DllCanUnloadNow");
    ASSERT_TRUE(getClassObject && canUnloadNow);

    void* factory = nullptr;
    EXPECT_EQ(getClassObject(__uuidof(DummyQuelbridge), IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(getClassObject(__uuidof(DummyQuelbridge), IID_IClassFactory, nullptr), E_POINTER);
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST(Quelbridge, CarriesProgressAndCancelAcrossApartments)
{
    frame::RegisterServer(kServer);
    // Declared before the receiver, so the server is unregistered after the receiver pointer has
    // gone, and also when an assertion ends the test early.
    const ScopeExit unregister([] { frame::UnregisterServer(kServer); });
    const auto receiver = com::Make<frame::DeviceDtm>();
    receiver->Refuse(frame::Call::Progress);

    test::UseFromOtherApartment<IProgressNotification>(receiver.Get(), [](const auto& progress) {
        VARIANT_BOOL cancel = VARIANT_FALSE;
        EXPECT_EQ(progress->Progress(com::Bstr(L"Scanning ..."), 42, &cancel), S_OK);
        // The refused call still returns S_OK; the refusal arrives through the out parameter,
        // which starts as VARIANT_FALSE.
        EXPECT_EQ(cancel, VARIANT_TRUE);
    });

    const std::vector<frame::Event> reports = receiver->Events().All();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0].arguments, ElementsAre(L"Scanning ...", L"42"));
    // The call came from another apartment but ran on the thread that made the receiver.
    EXPECT_EQ(reports[0].threadId, GetCurrentThreadId());
}

} // namespace
