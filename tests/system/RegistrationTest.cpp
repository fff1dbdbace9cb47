/*
 * Registers the core server with regsvr32 and judges the result by comparing registry snapshots,
 * then asks the loaded library which classes it serves and whether it may leave the process. The
 * last test checks that one DTM object answers for a long list of interfaces as a single COM
 * object, also from another apartment. The registration test depends on its order: the server is
 * unregistered before the baseline is taken, so whatever regsvr32 adds shows up as a difference.
 */
#include "interfaces/Quelbridge.h"
#include "interfaces/Quelcore.h"
#include "interfaces/Satellite.h"
#include "platform/com/Bstr.h"
#include "platform/Handle.h"
#include "tests/support/Product.h"
#include "tests/support/Servers.h"

#include <gmock/gmock.h>

#include <ocidl.h>

namespace {

using testing::IsEmpty;

constexpr wchar_t kServer[] = L"Quelcore.dll";

TEST(Registration, Regsvr32RegistersBothClassesAndLeavesNothingBehind)
{
    test::RegisterProduct();
    frame::UnregisterServer(kServer);
    // Puts the registration back on the way out, including when an ASSERT leaves the test early,
    // because other tests need the server registered.
    const ScopeExit restore([] { frame::RegisterServer(kServer); });
    const test::RegistryLines before = test::SnapshotRegistry();

    ASSERT_EQ(test::Regsvr32(kServer), 0);
    const std::wstring core = L"CLSID\\{6E3ADA24-039A-48C3-B899-30828CAD21EE}";
    // A line is a key, then a colon, the value name, an equals sign and the data. A default value
    // has an empty name, hence ":=", and a line without a colon stands for the key itself. The
    // list is a selection, since the matcher below accepts further lines.
    const std::vector<std::wstring> expected{
        L"AppID\\{CE156C31-B1A0-4CC2-9B0C-0850548DC10B}:=QS_Quelcore",
        L"AppID\\QS_Quelcore.DLL:AppID={CE156C31-B1A0-4CC2-9B0C-0850548DC10B}",
        L"QS_Quelcore.DTMCore:=DTMCore Class",
        L"QS_Quelcore.DTMCore\\CurVer:=QS_Quelcore.DTMCore.1",
        L"QS_Quelcore.DTMCore.1\\CLSID:={6E3ADA24-039A-48C3-B899-30828CAD21EE}",
        core + L":AppID={CE156C31-B1A0-4CC2-9B0C-0850548DC10B}",
        core + L"\\InprocServer32:ThreadingModel=Apartment",
        core + L"\\Programmable",
        core + L"\\TypeLib:={C9F3D7D5-831A-4BFB-B451-53E363A5D05C}",
        core + L"\\Implemented Categories\\{036D1490-387B-11D4-86E1-00E0987270B9}",
        core + L"\\Implemented Categories\\{036D1494-387B-11D4-86E1-00E0987270B9}",
        L"QS_Quelcore.ProgressAdapter.1\\CLSID:={DB42EC73-B29E-4D35-8313-6C59B75D77F4}",
        L"Interface\\{C94F10DF-5D17-4479-B74A-2F7FE84D2E26}\\ProxyStubClsid32",
    };
    EXPECT_THAT(test::Without(test::SnapshotRegistry(), before), testing::IsSupersetOf(expected));
    com::Bstr library;
    EXPECT_EQ(QueryPathOfRegTypeLib(kQuelcoreLibrary.libid, 1, 0, 0, library.Put()), S_OK);

    ASSERT_EQ(test::Regsvr32(kServer, L"/u"), 0);
    // The baseline was taken without the server, so an empty difference means that /u removed all
    // that the registration had added.
    EXPECT_THAT(test::RegistryChangesSince(before), IsEmpty());
}

TEST(Registration, ServesItsOwnClassesOnlyAndStaysWhileOneLives)
{
    test::RegisterProduct();
    auto adapter = com::CreateInstance<IProgressNotification>(L"QS_Quelcore.ProgressAdapter");
    EXPECT_FALSE(test::CanUnload(kServer));

    // Calling the export directly keeps COM's own lookup of the class in the registry out of the
    // answer.
    const auto getClassObject =
        FindExport<HRESULT WINAPI(REFCLSID, REFIID, void**)>(GetModuleHandleW(kServer), "DllGetClassObject");
    void* factory = nullptr;
    EXPECT_EQ(getClassObject(__uuidof(ChannelDictionary), IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);

    // Starts as TRUE, so that FALSE afterwards proves that the adapter wrote the answer.
    VARIANT_BOOL cancel = VARIANT_TRUE;
    EXPECT_EQ(adapter->Progress(com::Bstr(L"Scanning ..."), 10, &cancel), S_OK);
    EXPECT_EQ(cancel, VARIANT_FALSE);
    // The adapter kept the library in use. Once it is released, the same question must get the
    // opposite answer.
    adapter.Reset();
    EXPECT_TRUE(test::CanUnload(kServer));
}

using DtmObjectTest = test::ProductTest;

TEST_F(DtmObjectTest, OffersEveryInterfaceUnderOneIdentity)
{
    auto& dtm = NewDtm();
    const auto core = dtm.DtmAs<IDTMCore>();
    for (const IID& iid :
         {__uuidof(IDtm), __uuidof(IDtm2), __uuidof(IDtmActiveXInformation), __uuidof(IDTMBaseServices),
          __uuidof(IDtmInformation), __uuidof(IDtmInformation2), __uuidof(IDtmParameter), __uuidof(IFdtEvents),
          __uuidof(ILinkedDTMList), __uuidof(IDtmChannel), __uuidof(IDtmSingleInstanceDataAccess),
          __uuidof(IDtmOnlineDiagnosis), __uuidof(IPersistStreamInit), __uuidof(IDtmDocumentation),
          __uuidof(IFdtFunctionBlockData), __uuidof(IGeneralComponentsDelegate)}) {
        com::Ptr<IUnknown> offered;
        // ASSERT, because the next line would go through a null pointer. The first part of the IID
        // tells which interface is missing.
        ASSERT_EQ(core->QueryInterface(iid, offered.PutVoid()), S_OK) << std::hex << iid.Data1;
        // COM requires that asking for IUnknown gives the same pointer whichever interface is
        // asked.
        EXPECT_EQ(offered.As<IUnknown>().Get(), core.Get());
    }
    // Several interfaces can each bring an IDispatch of their own, so this pins down which one a
    // late-bound caller gets.
    EXPECT_EQ(dtm.DtmAs<IDispatch>().Get(), dtm.Dtm().Get());

    CLSID classId{};
    dtm.DtmAs<IPersistStreamInit>()->GetClassID(&classId);
    EXPECT_EQ(classId, __uuidof(DTMCore));

    // Through the merged proxy.
    test::UseFromOtherApartment<IDTMCore>(core.Get(), [](const auto& proxy) {
        com::Ptr<ITypeInfo> description;
        EXPECT_EQ(proxy->GetTypeInfo(0, 0, description.Put()), S_OK);
    });
}

} // namespace
