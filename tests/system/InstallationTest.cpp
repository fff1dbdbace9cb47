/*
 * Runs the product from a private copy of its DLL, so that a test can break or remove the files
 * beside it. The fixture copies the files and loads the library; a test then changes a file,
 * creates a DTM from the copy and checks its log, its error messages or its answers. When a file
 * is changed matters, because some are read as the DTM starts and others when they are asked for.
 */
#include "interfaces/Quelcore.h"
#include "platform/Handle.h"
#include "tests/support/Wait.h"
#include "tests/system/AskText.h"
#include "tools/frame/Registration.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using frame::Call;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A copy of Quelcore.dll in a folder of its own, whose files a test may change, with a logger and texts of its own.
class InstallationTest : public testing::Test
{
protected:
    InstallationTest()
    {
        test::RegisterProduct();
        for (const wchar_t* file : {L"Quelcore.dll", L"NLSFile.xml", L"Function.xml", L"DtmInformation.xml"})
            fs::copy_file(frame::ServerPath(file), folder.Path(file));
        m_library.reset(LoadLibraryW(folder.Path(L"Quelcore.dll").c_str()));
    }

    com::Ptr<IDtm> CreateDtm() const
    {
        // The class object is taken straight from the loaded copy, since creating the DTM through
        // COM would lead to the registered DLL.
        const auto getClassObject =
            FindExport<HRESULT WINAPI(REFCLSID, REFIID, void**)>(m_library.get(), "DllGetClassObject");
        com::Ptr<IClassFactory> factory;
        com::Check(getClassObject(__uuidof(DTMCore), IID_IClassFactory, factory.PutVoid()));
        com::Ptr<IDtm> dtm;
        com::Check(factory->CreateInstance(nullptr, __uuidof(IDtm), dtm.PutVoid()));
        return dtm;
    }

    void TearDown() override
    {
        // The library is freed after this, so no object of the DLL may be left. Messages are
        // pumped because the last releases may depend on them.
        const auto canUnloadNow = FindExport<HRESULT WINAPI()>(m_library.get(), "DllCanUnloadNow");
        ASSERT_TRUE(test::PumpUntil([&] { return canUnloadNow() == S_OK; }));
    }

    frame::TempFolder folder;

private:
    // Declared after the folder and so destroyed before it: Windows does not delete a DLL that is
    // still loaded.
    UniqueLibrary m_library;
};

TEST_F(InstallationTest, LogsToAFileWhoseNameNeedsEscaping)
{
    folder.Write(L"DTMSettings.xml", R"(<a><add key="Logger" LogLevel="LOG_LEVEL_ERROR" Truncate="1"
                                             LogFilename="log\O'Neil &amp; Sons.log"/></a>)");
    test::ProductDtm dtm(CreateDtm(), {});
    dtm.StartNew();
    // Opening this port has to fail, which gives the log an error at the configured level.
    dtm.Set({{L"Port", L"COM200"}});
    ASSERT_FALSE(dtm.SetCommunication());

    const std::string log = test::ReadDtmLog(L"O'Neil & Sons.log");
    EXPECT_THAT(log, HasSubstr("Modem configuation failed"));
    EXPECT_THAT(log, testing::Not(HasSubstr("_Config"))) << "A trace is below the configured level";
}

TEST_F(InstallationTest, WorksWithBrokenLoggerSettingsAndWithoutTexts)
{
    folder.Write(L"DTMSettings.xml", "<add key='Logger'");
    fs::remove(folder.Path(L"NLSFile.xml"));
    test::ProductDtm dtm(CreateDtm(), {});
    dtm.StartNew();
    EXPECT_TRUE(dtm.Channel());
    EXPECT_THAT(dtm.GetFunctions(), HasSubstr(L"##FUNCTION_LIVE_LIST"));
}

TEST_F(InstallationTest, MissingOrBrokenFunctionsAreReported)
{
    // The element is never closed, so the file exists but cannot be parsed. The second DTM below
    // finds no file at all and must give a different message.
    const std::wstring path = folder.Write(L"Function.xml", "<FDT>");
    test::ProductDtm broken(CreateDtm(), {});
    broken.StartNew();
    EXPECT_THAT(broken.Events().Arguments(Call::OnErrorMessage, 1),
                ElementsAre(L"The function xml file with the path '" + path + L"' is invalid."));

    fs::remove(path);
    test::ProductDtm missing(CreateDtm(), {});
    missing.StartNew();
    EXPECT_THAT(
        missing.Events().Arguments(Call::OnErrorMessage, 1),
        ElementsAre(L"The DTM information xml file with the path '" + path + L"' doesn't exist on the hard disk."));
}

TEST_F(InstallationTest, BrokenInformationIsReported)
{
    test::ProductDtm dtm(CreateDtm(), {});
    dtm.StartNew();
    // Broken only after the start, so the error shows that the file is read when the information
    // is asked for.
    folder.Write(L"DtmInformation.xml", "<FDT>");
    EXPECT_THAT(dtm.GetInformation(), IsEmpty());
    EXPECT_THAT(dtm.Events().Arguments(Call::OnErrorMessage, 1), ElementsAre(L"Failed to load the DTM information"));
}

// This folder has no help file, so no window opens.
TEST_F(InstallationTest, HelpViewerIsNotStartedAgainstTheFramesWill)
{
    test::ProductDtm dtm(CreateDtm(), {});
    dtm.StartNew();
    // The refusal has to come first: once the viewer's module is loaded it may stay in the
    // process, and its absence would prove nothing.
    for (const VARIANT_BOOL allowed : {VARIANT_FALSE, VARIANT_TRUE}) {
        VARIANT_BOOL answer = VARIANT_FALSE;
        dtm.Dtm()->PrivateDialogEnabled(allowed, &answer);
        dtm.Delegate()->IsPrivateDialogEnabled(&answer);
        EXPECT_EQ(answer, allowed);
        EXPECT_EQ(dtm.Delegate()->ShowHelp(com::Bstr(L"3")), S_OK);
        EXPECT_EQ(GetModuleHandleW(L"hhctrl.ocx") != nullptr, allowed == VARIANT_TRUE);
    }
}

} // namespace
