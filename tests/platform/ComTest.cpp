/*
 * Tests the COM support code with a small server that is defined here as constants. Witness writes
 * its construction, release and destruction into a shared text, from which the object tests read
 * the order of events. They get it through the class factory of kModule, and after each of them
 * the module must be ready to unload. The registration tests write the same server to the registry
 * and compare snapshots, and the last tests cover text conversion and XML escaping.
 */
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/Module.h"
#include "platform/com/Variant.h"
#include "platform/Handle.h"
#include "platform/ModulePath.h"
#include "platform/Text.h"
#include "tests/support/RegistrySnapshot.h"

#include <gmock/gmock.h>
#include <ocidl.h>

using namespace std::string_literals;

namespace {

// Writes the stations of its life into a text.
class Witness : public com::ObjectRoot, public IPersist, public IOleWindow
{
public:
    using Interfaces = com::InterfaceMap<IOleWindow, com::InterfaceMap<IPersist>>;

    static inline std::string s_life;
    static inline HRESULT s_constructResult = S_OK;

    // The module must still be locked while the destructor runs, since otherwise the DLL could be
    // unloaded under its code.
    ~Witness() override { s_life += com::ModuleLock::Count() > 0 ? "destroyed" : "destroyed unlocked"; }

    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    // The query takes and drops a reference while the object is still being constructed. That must
    // not destroy it. The result comes from s_constructResult, so a test can make the creation
    // fail.
    HRESULT FinalConstruct() override
    {
        s_life += com::Query<IPersist>(this) ? "constructed " : "";
        return s_constructResult;
    }
    // Here the last reference is already gone. Taking and dropping another one must not start a
    // second destruction, which would show as a repeated word in s_life.
    void FinalRelease() override { s_life += com::Query<IPersist>(this) ? "released " : ""; }
};

// Offers an interface that Witness lacks, so that reaching it from the inner object proves the way
// through the outer one.
class Outer : public com::ObjectRoot, public IErrorLog
{
public:
    using Interfaces = com::InterfaceMap<IErrorLog>;
    STDMETHODIMP AddError(LPCOLESTR, EXCEPINFO*) override { return S_OK; }
};

constexpr GUID kCategories[] = {com::Guid("{00000003-AAAA-BBBB-CCDD-0123456789EF}")};
constexpr com::ClassInfo kClasses[] = {{.clsid = com::Guid("{00000001-AAAA-BBBB-CCDD-0123456789EF}"),
                                        .create = com::CreateObject<Witness>,
                                        .description = L"Witness Class",
                                        .progId = L"Test.Witness",
                                        .versionedProgId = L"Test.Witness.1",
                                        .categories = kCategories,
                                        .control = com::ControlInfo{102, 131473}}};
// No type library is registered for this server, but its libid still appears under the TypeLib key
// of the class.
constexpr com::ServerInfo kServer{.name = L"TestServer",
                                  .appId = com::Guid("{00000002-AAAA-BBBB-CCDD-0123456789EF}"),
                                  .libid = com::Guid("{00000004-AAAA-BBBB-CCDD-0123456789EF}"),
                                  .typeLibraryCount = 0,
                                  .classes = kClasses};
constexpr com::Module kModule(kServer);

class ComObjectTest : public testing::Test
{
protected:
    // The two values are static and outlive a test, so each test has to start from a fresh state.
    void SetUp() override
    {
        Witness::s_life.clear();
        Witness::s_constructResult = S_OK;
    }
    // CanUnloadNow returns S_OK only when no object and no server lock is left, so this catches a
    // leaked reference in each test.
    void TearDown() override { EXPECT_EQ(kModule.CanUnloadNow(), S_OK); }

    static com::Ptr<IClassFactory> Factory()
    {
        com::Ptr<IClassFactory> factory;
        com::Check(kModule.GetClassObject(kClasses[0].clsid, IID_IClassFactory, factory.PutVoid()));
        return factory;
    }
};

TEST_F(ComObjectTest, HasOneIdentityAndLivesUntilTheLastRelease)
{
    com::Ptr<IPersist> persist;
    ASSERT_EQ(Factory()->CreateInstance(nullptr, IID_IPersist, persist.PutVoid()), S_OK);

    // COM requires one IUnknown pointer per object, whichever interface is asked for it. Two
    // pointers would make one object look like two.
    EXPECT_EQ(persist.As<IUnknown>().Get(), static_cast<IUnknown*>(persist.As<IOleWindow>().Get()));
    EXPECT_FALSE(persist.As<IDispatch>());
    EXPECT_EQ(kModule.CanUnloadNow(), S_FALSE);
    EXPECT_EQ(Witness::s_life, "constructed ");

    persist.Reset();
    EXPECT_EQ(Witness::s_life, "constructed released destroyed");
    // The pointer is empty after Reset. Using it inside Guard ends as an error code instead of a
    // crash.
    EXPECT_EQ(com::Guard([&] { return persist->GetClassID(nullptr); }), E_POINTER);
}

TEST_F(ComObjectTest, AFailedCreationLeavesNoObject)
{
    com::Ptr<IUnknown> object;
    // The object is fully constructed before the interface is looked up, so a wrong interface
    // still takes it through release and destruction.
    EXPECT_EQ(Factory()->CreateInstance(nullptr, IID_IDispatch, object.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(Witness::s_life, "constructed released destroyed");

    Witness::s_constructResult = E_ACCESSDENIED;
    EXPECT_EQ(Factory()->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), E_ACCESSDENIED);
    // The appId is a valid GUID but names no class in kClasses.
    EXPECT_EQ(kModule.GetClassObject(kServer.appId, IID_IUnknown, object.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(object);
}

TEST_F(ComObjectTest, AnAggregatedObjectBelongsToTheOuterOne)
{
    const com::Ptr<IErrorLog> outer = com::Make<Outer>();
    com::Ptr<IUnknown> inner;
    // An outer object may ask a new inner one only for IUnknown, because any other interface would
    // already delegate to the outer object.
    EXPECT_EQ(Factory()->CreateInstance(outer.Get(), IID_IPersist, inner.PutVoid()), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(Factory()->CreateInstance(outer.Get(), IID_IUnknown, inner.PutVoid()), S_OK);

    // The IUnknown from the creation is the inner object's own and answers for itself. Its other
    // interfaces pass queries on, so IPersist leads to the identity of the outer object and even
    // to IErrorLog.
    EXPECT_EQ(inner.As<IUnknown>(), inner);
    EXPECT_EQ(inner.As<IPersist>().As<IUnknown>(), outer.As<IUnknown>());
    EXPECT_TRUE(inner.As<IPersist>().As<IErrorLog>());

    inner.Reset();
    // The words "constructed" and "released" are missing because the queries in FinalConstruct and
    // FinalRelease go to the outer object, which has no IPersist. A single "destroyed" also shows
    // that the refused creation above left no trace.
    EXPECT_EQ(Witness::s_life, "destroyed");
}

TEST_F(ComObjectTest, AServerLockOutlastsItsFactory)
{
    // Each call uses a temporary factory that is gone at the end of the line, so the lock must be
    // counted by the module and not by the factory.
    Factory()->LockServer(TRUE);
    EXPECT_EQ(kModule.CanUnloadNow(), S_FALSE);
    Factory()->LockServer(FALSE);
}

TEST_F(ComObjectTest, TheModuleHandsOutTheGlobalInterfaceTable)
{
    com::Ptr<IGlobalInterfaceTable> table;
    ASSERT_EQ(kModule.GetGlobalInterfaceTable(table.Put()), S_OK);
    EXPECT_EQ(table, com::CreateInstance<IGlobalInterfaceTable>(CLSID_StdGlobalInterfaceTable));
    EXPECT_EQ(kModule.GetGlobalInterfaceTable(nullptr), E_POINTER);
}

// Lists the registry lines that kServer must produce, in the form key:name=value. An empty name is
// the default value, as in "Test.Witness:=Witness Class", and a line without a colon is a key
// alone.
test::RegistryLines ExpectedRegistration()
{
    const std::wstring clsid = L"{00000001-AAAA-BBBB-CCDD-0123456789EF}";
    const std::wstring appId = L"{00000002-AAAA-BBBB-CCDD-0123456789EF}";
    const std::wstring key = L"CLSID\\" + clsid;
    return {
        L"AppID\\" + appId + L":=TestServer",
        L"AppID\\TestServer.DLL:AppID=" + appId,
        L"Test.Witness:=Witness Class",
        L"Test.Witness\\CLSID:=" + clsid,
        L"Test.Witness\\CurVer:=Test.Witness.1",
        L"Test.Witness.1:=Witness Class",
        L"Test.Witness.1\\CLSID:=" + clsid,
        key + L":=Witness Class",
        key + L":AppID=" + appId,
        key + L"\\Control",
        key + L"\\Implemented Categories\\{00000003-AAAA-BBBB-CCDD-0123456789EF}",
        key + L"\\InprocServer32:=" + ModuleFileName(),
        key + L"\\InprocServer32:ThreadingModel=Apartment",
        key + L"\\MiscStatus:=0",
        key + L"\\MiscStatus\\1:=131473",
        key + L"\\ProgID:=Test.Witness.1",
        key + L"\\Programmable",
        key + L"\\ToolboxBitmap32:=" + ModuleFileName() + L", 102",
        key + L"\\TypeLib:={00000004-AAAA-BBBB-CCDD-0123456789EF}",
        key + L"\\Version:=1.0",
        key + L"\\VersionIndependentProgID:=Test.Witness",
    };
}

TEST(Registration, WritesTheKeysAndTakesExactlyThoseBack)
{
    const test::RegistryLines before = test::SnapshotRegistry();

    ASSERT_EQ(kModule.RegisterServer(), S_OK);
    // Registering over existing keys must succeed, and a single unregistration must then undo
    // both.
    ASSERT_EQ(kModule.RegisterServer(), S_OK);
    // This finds missing lines only. Superfluous ones show up in the comparison with the first
    // snapshot, if unregistering leaves them behind.
    EXPECT_THAT(test::Without(ExpectedRegistration(), test::SnapshotRegistry()), testing::IsEmpty());

    ASSERT_EQ(kModule.UnregisterServer(), S_OK);
    EXPECT_TRUE(test::SnapshotRegistry() == before);
}

TEST(Registration, ForTheCurrentUserGoesUnderThatUsersClasses)
{
    ASSERT_EQ(kModule.RegisterServer(com::RegistrationScope::CurrentUser), S_OK);
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"Software\\Classes", &opened), ERROR_SUCCESS);
    const UniqueRegistryKey classes(opened);
    EXPECT_THAT(test::Without(ExpectedRegistration(), test::SnapshotRegistry(classes.get())), testing::IsEmpty());
    // The machine-wide branch must stay untouched, or registering for one user would affect all
    // and need higher rights.
    EXPECT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\Test.Witness", &opened), ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(kModule.UnregisterServer(com::RegistrationScope::CurrentUser), S_OK);
    // The parent keys AppID and CLSID are shared with other servers and may remain, but nothing
    // below them.
    EXPECT_THAT(test::SnapshotRegistry(classes.get()), testing::Each(testing::AnyOf(L"AppID", L"CLSID")));
}

TEST(Text, SurvivesBstrAndVariant)
{
    // The null character in the middle reveals a conversion that relies on termination instead of
    // length: it would keep only the "a". The letter after it needs two bytes in UTF-8.
    const std::wstring text = L"a\0\u00E4"s;
    const com::Bstr copy = com::Bstr(com::Bstr(text).View());
    EXPECT_EQ(copy.ToString(), text);
    EXPECT_EQ(com::ToString(com::Variant(com::Variant(text))), text);
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(com::ToString(com::Variant(1.5)), L"1.5");
    EXPECT_EQ(com::Bstr().ToString(), L"");
}

TEST(Text, IsEscapedForXml)
{
    // The line break is written as a character reference, because an XML parser would turn a plain
    // one in an attribute into a blank.
    EXPECT_EQ(EscapeXml(L"<a b=\"1\" c='2'>&\n"), L"&lt;a b=&quot;1&quot; c=&apos;2&apos;&gt;&amp;&#10;");
    // Characters that XML doesn't allow become U+FFFD: the control character, the half surrogate
    // pair and U+FFFF. The complete pair D83D DE00 stays.
    EXPECT_EQ(EscapeXml(L"\x01\xD83D\xDE00\xD83D-\xFFFF"), L"\xFFFD\xD83D\xDE00\xFFFD-\xFFFD");
}

} // namespace
