/*
 * Checks the reading of version resources, the naming of Windows systems and the handling of
 * paths. FoundationSample.dll has to lie beside the test program: its version resource is read
 * directly and through a registered class, and a copy of it is loaded to split a module's file
 * name. The system names come from version data made up in the test, so they do not depend on the
 * machine.
 */
#include "dtmbaselibrary/foundation/FileVersionReader.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmbaselibrary/foundation/WinOSInfo.h"
#include "platform/com/Guid.h"
#include "platform/Handle.h"
#include "platform/ScopeExit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::wstring SamplePath()
{
    return CombinePath(GetModuleDirectory(nullptr), L"FoundationSample.dll");
}

TEST(FileVersionReader, ReadsAResourceAndForgetsItAfterAFailedOpen)
{
    const auto reader = CreateFileVersionReader();
    ASSERT_TRUE(reader->OpenFile(SamplePath()));
    EXPECT_EQ(reader->GetProductName(), L"Plintavo");
    EXPECT_EQ(std::ranges::count(reader->GetFileVersion(), L'.'), 3);
    EXPECT_EQ(reader->GetProductVersion(), reader->GetFileVersion());

    EXPECT_FALSE(reader->OpenForModule(nullptr));
    // The joined text is empty only if all three are, so nothing of the sample remains.
    EXPECT_EQ(reader->GetProductName() + reader->GetFileVersion() + reader->GetProductVersion(), L"");
}

TEST(FileVersionReader, FindsTheServerOfAClass)
{
    const CLSID clsid = com::Guid("{6B0F1C52-7A0E-4D55-9C55-0D6E1F3A8B11}");
    const std::wstring key = L"CLSID\\{6B0F1C52-7A0E-4D55-9C55-0D6E1F3A8B11}";
    const auto reader = CreateFileVersionReader();
    EXPECT_FALSE(reader->OpenForCLSID(clsid));

    // Set up before the key is written, because a failed ASSERT returns from the test at once and
    // the key has to go then too.
    const ScopeExit unregister([&] { RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str()); });
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, (key + L"\\LocalServer32").c_str(), REG_SZ, SamplePath().c_str(), 0),
              ERROR_SUCCESS);
    EXPECT_TRUE(reader->OpenForCLSID(clsid));
    EXPECT_EQ(reader->GetProductName(), L"Plintavo");
}

TEST(WinOSInfo, NamesTheProduct)
{
    const std::wstring other = L"Microsoft OS other than Windows 2000, XP, 2003 Server, 2008 Server, Vista, 7";
    // The same version numbers can mean a workstation or a server, so the role decides. Product
    // type 1 or 4 adds an edition to a workstation, even to one of unknown version such as 6.2.
    // Version 5.0 gets no architecture, and 4.0 gets the fallback name with nothing after it.
    const struct
    {
        DWORD major, minor;
        BYTE role;
        DWORD productType;
        std::wstring name;
    } cases[] = {
        {6, 1, VER_NT_WORKSTATION, 1, L"Microsoft Windows 7 Ultimate Edition, 64-bit,SP1"},
        {6, 0, VER_NT_SERVER, 48, L"Microsoft Windows Server 2008, 64-bit,SP1"},
        {6, 2, VER_NT_WORKSTATION, 4, other + L" Enterprise Edition, 64-bit,SP1"},
        {5, 2, VER_NT_SERVER, 0, L"Microsoft Windows Server 2003, 64-bit,SP1"},
        {5, 1, VER_NT_WORKSTATION, 0, L"Microsoft Windows XP Professional, 64-bit,SP1"},
        {5, 0, VER_NT_SERVER, 0, L"Microsoft Windows 2000 Server,SP1"},
        {4, 0, VER_NT_WORKSTATION, 0, other},
    };
    for (const auto& expected : cases) {
        const CWinOSInfo system(
            {{0, expected.major, expected.minor, 7601, VER_PLATFORM_WIN32_NT, L"SP1", 1, 0, 0, expected.role, 0},
             PROCESSOR_ARCHITECTURE_AMD64,
             expected.productType});
        EXPECT_EQ(system.GetOSName(), expected.name);
        EXPECT_TRUE(system.GetOSVersion().ends_with(std::to_wstring(expected.minor) + L".7601 build 7601"));
    }
}

TEST(Paths, JoinWithExactlyOneSeparator)
{
    // An empty folder means the current one, whereas an empty URL base gives a path from the root.
    EXPECT_EQ(CombinePath(L"", L"a.xml"), L".\\a.xml");
    EXPECT_EQ(CombinePath(L"C:\\x", L"a.xml"), L"C:\\x\\a.xml");
    EXPECT_EQ(CombinePath(L"C:\\x\\", L"a.xml"), L"C:\\x\\a.xml");
    EXPECT_EQ(CombineUrlPath(L"", L"part"), L"/part");
    EXPECT_EQ(CombineUrlPath(L"base/", L"part"), L"base/part");
}

TEST(Paths, SplitTheFileNameOfAModule)
{
    const test::TempFolder folder;
    // Two points show that only the last part is taken off as the extension.
    const std::wstring copy = folder.Path(L"Two.Points.dll");
    ASSERT_TRUE(CopyFileW(SamplePath().c_str(), copy.c_str(), TRUE));
    // Declared after the folder, so the module is unloaded before the folder goes; Windows does
    // not delete a DLL that is loaded.
    const UniqueLibrary library(LoadLibraryW(copy.c_str()));
    ASSERT_TRUE(library);

    EXPECT_EQ(GetModuleBaseName(library.get()), L"Two.Points");
    EXPECT_EQ(GetModuleDirectory(library.get()), folder.Path() + L'\\');
    // A folder counts as existing too.
    EXPECT_TRUE(FileExists(folder.Path()));
    EXPECT_FALSE(FileExists(folder.Path(L"missing")));
}

} // namespace
