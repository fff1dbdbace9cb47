/*
 * Tests the unpacked package as a whole: which files it holds, whether its script registers it so
 * that it works, and whether unregistering restores the registry. RunScript calls register.cmd
 * through cmd and returns its exit code. The fixture works in a temporary folder of its own, so
 * nothing is found merely because the current directory happens to be the package.
 */
#include "platform/ModulePath.h"
#include "tests/support/Servers.h"
#include "tools/frame/TempFolder.h"
#include "tools/run/Actions.h"

#include <gmock/gmock.h>

// The zip file as a user gets it, unpacked into a folder with an awkward name.
namespace {

namespace fs = std::filesystem;

class PackageTest : public testing::Test
{
protected:
    PackageTest() { fs::current_path(m_elsewhere.Path()); }
    // Windows doesn't delete a folder that is the current directory of a process. This body runs
    // before m_elsewhere is destroyed, so the folder is left in time.
    ~PackageTest() override { fs::current_path(fs::temp_directory_path()); }

    static int RunScript(const fs::path& folder, std::wstring_view argument = {})
    {
        // With /s, cmd removes just the first and the last quote of the command. The inner pair
        // stays around the path of the script, which may therefore contain blanks.
        return test::RunProgram(L"cmd /s /c \"\"" + (folder / L"register.cmd").wstring() + L"\" " +
                                std::wstring(argument) + L'"');
    }

    // The environment variable must name the unpacked folder before the tests start. Forward
    // slashes are turned into backslashes, as the path goes into a command line.
    const fs::path m_folder = fs::path(_wgetenv(L"PLINTAVO_UNPACKED")).make_preferred();
    const frame::TempFolder m_elsewhere;
};

TEST_F(PackageTest, HoldsTheProductAndNothingElse)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(m_folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(m_folder).generic_string());
    }
    // The order of a directory listing is not defined, so it is ignored, but both a missing and an
    // additional file fail the test. Paths use forward slashes, as in "licences/GPL-3.txt".
    EXPECT_THAT(files,
                testing::UnorderedElementsAreArray({"Harbrixres.dll",      "HarbrixSatellite_01.dll",
                                                    "Quelbridge.dll",      "Quelcore.dll",
                                                    "Quelkit.dll",         "Quellog.dll",
                                                    "Quelscan.dll",        "Quelview.dll",
                                                    "Quelwidget.dll",      "Quelwire.dll",
                                                    "libgcc_s_dw2-1.dll",  "libstdc++-6.dll",
                                                    "libwinpthread-1.dll", "CompanyLogo.bmp",
                                                    "CompanyWebsite.htm",  "device.bmp",
                                                    "Modem.ico",           "DtmInformation.xml",
                                                    "DTMSettings.xml",     "Function.xml",
                                                    "HartInformation.xml", "Help_en.chm",
                                                    "Information.ico",     "NLSFile.xml",
                                                    "register.cmd",        "licences/GCC-runtime.txt",
                                                    "licences/GPL-3.txt",  "licences/MinGW-w64-and-winpthreads.txt"}));
}

TEST_F(PackageTest, IsRegisteredWorksAndLeavesNothingBehind)
{
    // That one belongs to the frame application, and stays.
    frame::RegisterFdtTypeLibrary();
    const test::RegistryLines before = test::SnapshotRegistry();
    ASSERT_EQ(RunScript(m_folder), 0);

    run::Perform({.action = run::Tour{}});
    // The tour has loaded these libraries. Their paths must lie in the package, or the test would
    // have exercised copies from elsewhere.
    for (const wchar_t* library : {L"Quelcore.dll", L"Quelkit.dll", L"Quelwire.dll"})
        EXPECT_EQ(ModuleFileName(GetModuleHandleW(library)), m_folder / library);
    for (const wchar_t* control : {L"QS_Quelview.GUIAdapter", L"QS_Quelpanel.Config", L"QS_Quelscribe.LogView"})
        EXPECT_NO_THROW(com::CreateInstance<IOleObject>(control)) << control;

    ASSERT_EQ(RunScript(m_folder, L"/u"), 0);
    EXPECT_THAT(test::RegistryChangesSince(before), testing::IsEmpty());
}

TEST_F(PackageTest, TheScriptReportsAServerThatCannotBeRegistered)
{
    // Only the script is copied, so the servers it wants to register are not beside it.
    fs::copy_file(m_folder / L"register.cmd", m_elsewhere.Path(L"register.cmd"));
    EXPECT_EQ(RunScript(m_elsewhere.Path()), 1);
}

} // namespace
