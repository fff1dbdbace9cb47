/*
 * Lets tests drive the registered product through COM, with a simulated loop on its port. Creating
 * a DTM first registers the servers; NewDtm, StoredDtm and BoundDtm then take it further, and the
 * fixture owns the result. TearDown releases the DTMs and waits until the product's DLLs report
 * that they can unload, which exposes a leaked object or thread.
 */
#include "tests/support/Product.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/Handle.h"
#include "tests/support/Wait.h"
#include "tools/frame/Ask.h"
#include "tools/frame/Registration.h"

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {
namespace {

com::Ptr<IDtm> CreateRegisteredDtm()
{
    RegisterProduct();
    return com::CreateInstance<IDtm>(kDtmProgId);
}

} // namespace

void RegisterProduct()
{
    static bool registered = false;
    if (registered)
        return;
    frame::RegisterFdtTypeLibrary();
    for (const wchar_t* server : {L"HarbrixSatellite_01.dll", L"Quelbridge.dll", L"Quelcore.dll"})
        frame::RegisterServer(server);
    // Set last, so that a registration that throws is tried again by the next call.
    registered = true;
}

bool CanUnload(const wchar_t* fileName)
{
    HMODULE module = nullptr;
    // With flags of 0 this adds a reference to the module, which keeps it loaded while its export
    // is called. The UniqueLibrary below gives that reference back.
    if (!GetModuleHandleExW(0, fileName, &module))
        return true;
    const UniqueLibrary reference(module);
    return FindExport<HRESULT WINAPI()>(module, "DllCanUnloadNow")() == S_OK;
}

std::string ReadDtmLog(std::wstring_view fileName)
{
    wchar_t applicationData[MAX_PATH]{};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, applicationData);
    std::ostringstream text;
    // A file that cannot be opened adds nothing to the stream, so the result is empty. Binary mode
    // keeps the line ends as they were written.
    text << std::ifstream(std::filesystem::path(applicationData) / L"Dornveld\\DTMlogging" / fileName, std::ios::binary)
                .rdbuf();
    return text.str();
}

ProductDtm::ProductDtm(frame::FrameOptions options) : Frame(CreateRegisteredDtm(), std::move(options)) {}

ProductDtm::ProductDtm(com::Ptr<IDtm> dtm, frame::FrameOptions options) : Frame(std::move(dtm), std::move(options)) {}

void ProductDtm::Set(const Settings& settings) const
{
    // Settings are written in the order of their keys, not in the order the test listed them.
    for (const auto& [key, value] : settings)
        com::Check(Delegate()->SetValue(com::Bstr(key), com::Bstr(value)));
}

std::wstring ProductDtm::Get(std::wstring_view key) const
{
    com::Bstr value;
    com::Check(Delegate()->GetValue(com::Bstr(key), value.Put()));
    return value.ToString();
}

void ProductDtm::AllowPrivateDialogs(bool allowed) const
{
    EXPECT_TRUE(frame::Ask(Dtm(), &IDtm::PrivateDialogEnabled, com::ToVariantBool(allowed)));
}

ProductTest::ProductTest(loop::Options options) : line(std::move(options)) {}

void ProductTest::TearDown()
{
    // Held replies go out before the DTMs are destroyed, so that none is released while the line
    // still withholds an answer. The DLLs can be asked to unload only after that.
    line.ReleaseHeldReplies();
    m_dtms.clear();
    for (const wchar_t* server : {L"Quelcore.dll", L"Quellog.dll", L"Quelview.dll", L"Quelwidget.dll"})
        EXPECT_TRUE(PumpUntil([&] { return CanUnload(server); })) << "An object or a thread is left in " << server;
    EXPECT_FALSE(line.IsPortOpen());
}

ProductDtm& ProductTest::CreateDtm(frame::FrameOptions options)
{
    // A std::list does not move its elements, so references handed out earlier stay valid when a
    // test creates another DTM.
    return m_dtms.emplace_back(std::move(options));
}

ProductDtm& ProductTest::NewDtm(frame::FrameOptions options)
{
    ProductDtm& dtm = CreateDtm(std::move(options));
    dtm.StartNew();
    return dtm;
}

ProductDtm& ProductTest::StoredDtm(const frame::Bytes& dataSet, frame::FrameOptions options)
{
    ProductDtm& dtm = CreateDtm(std::move(options));
    dtm.StartStored(dataSet);
    return dtm;
}

ProductDtm& ProductTest::BoundDtm(const Settings& settings, frame::FrameOptions options)
{
    ProductDtm& dtm = NewDtm(std::move(options));
    // The defaults are written first, so the caller's settings win: with Retries given as 2, the 0
    // is overwritten. Both come before SetCommunication, which puts them into effect.
    dtm.Set({{L"Port", line.PortName()}, {L"Retries", L"0"}, {L"ScanEndAddress", L"3"}});
    dtm.Set(settings);
    if (!dtm.SetCommunication())
        throw std::runtime_error("The DTM refused SetCommunication");
    return dtm;
}

} // namespace test
