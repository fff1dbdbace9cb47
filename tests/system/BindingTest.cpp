#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/Handle.h"
#include "tests/support/Product.h"
#include "tests/support/RecordingControl.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wait.h"
#include "tools/loop/Imports.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

using frame::Call;
using testing::ElementsAre;
using testing::IsEmpty;

using BindingTest = test::ProductTest;

TEST_F(BindingTest, ShutdownShowsProgressThenFreesTheFunctionsThenTheFrame)
{
    auto& dtm = BoundDtm();
    ASSERT_TRUE(line.IsPortOpen());
    dtm.Events().Clear();

    VARIANT_BOOL agreed = VARIANT_FALSE;
    dtm.Dtm()->PrepareToReleaseCommunication(&agreed);
    ASSERT_TRUE(agreed);
    EXPECT_FALSE(line.IsPortOpen());
    ASSERT_TRUE(dtm.Events().WaitFor(Call::OnPreparedToReleaseCommunication));

    const auto progress = dtm.Events().Of(Call::OnProgress);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_THAT(progress.front().arguments, ElementsAre(L"DTM-1", L"Shutdown ... Please wait...", L"0", frame::kTrue));
    EXPECT_THAT(progress.back().arguments,
                ElementsAre(L"DTM-1", L"Shutdown ... Please wait...", L"100", frame::kFalse));
    std::vector expected(progress.size(), Call::OnProgress);
    expected.insert(expected.end(), {Call::OnFunctionChanged, Call::OnPreparedToReleaseCommunication});
    EXPECT_EQ(dtm.Events().Calls(), expected);
}

TEST_F(BindingTest, FrameMayLetGoOfTheDtmInsideTheShutdownEvent)
{
    auto& dtm = NewDtm();
    VARIANT_BOOL agreed = VARIANT_FALSE;
    dtm.Dtm()->SetCommunication(nullptr, &agreed);
    bool released = false;
    dtm.GetContainer().On(Call::OnPreparedToReleaseCommunication, [&](const frame::Event&) {
        dtm.Dtm()->ReleaseCommunication(&agreed);
        released = dtm.Release();
        EXPECT_FALSE(test::CanUnload(L"Quelcore.dll")) << "The shutdown thread is still in the library";
    });

    dtm.Dtm()->PrepareToReleaseCommunication(&agreed);
    EXPECT_TRUE(test::PumpUntil([&] { return released; }));
}

TEST_F(BindingTest, FrameMayStartTheShutdownInsideAnAnswerOrAStateEvent)
{
    auto& dtm = BoundDtm();
    const auto channel = dtm.ChannelAs<IFdtCommunication>();
    const auto device = com::Make<frame::DeviceDtm>();

    // The first comes from the completion thread and the second from the request thread, and each waits for the frame.
    const std::pair<frame::Recorder*, Call> kOccasions[] = {{device.Get(), Call::OnDisconnectResponse},
                                                            {&dtm.GetContainer(), Call::OnStateChanged}};
    for (const auto& [receiver, call] : kOccasions) {
        device->Connect(*channel);
        ASSERT_NE(device->Reference(), L"");
        dtm.Events().Clear();

        receiver->On(call, [&dtm, asked = std::make_shared<bool>()](const frame::Event&) {
            VARIANT_BOOL agreed = VARIANT_FALSE;
            if (!std::exchange(*asked, true))
                dtm.Dtm()->PrepareToReleaseCommunication(&agreed);
        });
        device->RequestDisconnect(*channel, frame::DisconnectRequestDocument(device->Reference()));
        ASSERT_TRUE(dtm.Events().WaitFor(Call::OnPreparedToReleaseCommunication));
        EXPECT_FALSE(line.IsPortOpen());

        VARIANT_BOOL released = VARIANT_FALSE;
        dtm.Dtm()->ReleaseCommunication(&released);
        EXPECT_TRUE(released);
        ASSERT_TRUE(dtm.SetCommunication());
    }
}

TEST_F(BindingTest, ReleaseWithoutPreparationClosesThePortAndAllowsAnotherBinding)
{
    auto& dtm = BoundDtm();
    VARIANT_BOOL agreed = VARIANT_FALSE;
    dtm.Dtm()->ReleaseCommunication(&agreed);
    EXPECT_TRUE(agreed);
    EXPECT_FALSE(line.IsPortOpen());

    EXPECT_TRUE(dtm.SetCommunication());
    EXPECT_TRUE(line.IsPortOpen());
}

TEST_F(BindingTest, MissingModemIsRefusedAndLeavesTheDtmAsItWas)
{
    auto& dtm = NewDtm();
    dtm.Set({{L"Port", L"COM200"}});
    EXPECT_FALSE(dtm.SetCommunication());

    ASSERT_TRUE(dtm.AttachChild(com::Make<frame::DeviceDtm>()));
    EXPECT_EQ(dtm.Events().Count(Call::OpenActiveXControlRequest), 1u);
    dtm.Set({{L"Port", L"COM1"}});
    EXPECT_TRUE(dtm.SetCommunication());
}

// ---- A port named by a project ----

// Has a loaded library call the substitute in place of a function that it imports by name, and gives the one that it
// called until then.
void* ReplaceImport(const wchar_t* fileName, std::string_view function, void* substitute)
{
    const HMODULE library = GetModuleHandleW(fileName);
    if (!library)
        throw std::runtime_error("The library is not loaded");
    for (const loop::ImportedFunction& imported : loop::ImportsOf(library)) {
        if (imported.name != function)
            continue;
        void* const replaced = *imported.slot;
        if (!loop::Overwrite(imported.slot, substitute))
            throw std::runtime_error("The imports cannot be changed");
        return replaced;
    }
    throw std::runtime_error("The library does not import the function");
}

// While it lives, it notes every name that the driver, Quelwire.dll, asks the system to open. One at a time.
class DriverOpens
{
public:
    DriverOpens() { s_open = reinterpret_cast<decltype(&Note)>(ReplaceImport(kDriver, kOpen, Substitute())); }
    ~DriverOpens() { ReplaceImport(kDriver, kOpen, reinterpret_cast<void*>(s_open)); }
    DriverOpens(const DriverOpens&) = delete;
    DriverOpens& operator=(const DriverOpens&) = delete;

    std::vector<std::wstring> Take() { return std::exchange(s_names, {}); }

private:
    static constexpr wchar_t kDriver[] = L"Quelwire.dll";
    static constexpr char kOpen[] = "CreateFileW";

    static HANDLE WINAPI Note(LPCWSTR name, DWORD access, DWORD sharing, LPSECURITY_ATTRIBUTES security,
                              DWORD disposition, DWORD flags, HANDLE model)
    {
        s_names.emplace_back(name ? name : L"");
        return s_open(name, access, sharing, security, disposition, flags, model);
    }
    static void* Substitute() { return reinterpret_cast<void*>(static_cast<decltype(&::CreateFileW)>(Note)); }

    // The simulated loop has replaced the system's function already.
    static inline decltype(&Note) s_open = nullptr;
    static inline std::vector<std::wstring> s_names;
};

// A named pipe that waits for its first client.
class PipeServer
{
public:
    explicit PipeServer(const std::wstring& name)
        : m_pipe(AdoptFileHandle(CreateNamedPipeW((LR"(\\.\pipe\)" + name).c_str(),
                                                  PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE, 1, 512,
                                                  512, 0, nullptr))),
          m_connected(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        m_overlapped.hEvent = m_connected.get();
        m_waiting = m_pipe && !ConnectNamedPipe(m_pipe.get(), &m_overlapped) && GetLastError() == ERROR_IO_PENDING;
    }
    ~PipeServer()
    {
        DWORD transferred = 0;
        if (m_waiting && CancelIo(m_pipe.get()))
            GetOverlappedResult(m_pipe.get(), &m_overlapped, &transferred, TRUE);
    }
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    bool IsWaiting() const { return m_waiting; }
    bool HasHadAClient() const { return WaitForSingleObject(m_connected.get(), 0) == WAIT_OBJECT_0; }

private:
    UniqueHandle m_pipe;
    UniqueHandle m_connected;
    OVERLAPPED m_overlapped{};
    bool m_waiting = false;
};

std::size_t ModemFailuresLogged()
{
    constexpr std::string_view kFailure =
        "Modem configuation failed, mainly reason is the HART modem is not plugged in.";
    const std::string log = test::ReadDtmLog();
    std::size_t count = 0;
    for (auto at = log.find(kFailure); at != log.npos; at = log.find(kFailure, at + 1))
        ++count;
    return count;
}

TEST_F(BindingTest, PortThatIsNoComPortIsRefusedLikeAMissingOneAndNothingIsOpened)
{
    const test::TempFolder folder;
    const std::wstring pipeName = L"plintavo-port-" + std::to_wstring(GetCurrentProcessId());
    const PipeServer pipe(pipeName);
    ASSERT_TRUE(pipe.IsWaiting());
    const std::wstring refused[] = {
        L"NUL",
        folder.Write(L"project.txt", "kept"),
        L"project.txt",
        L"pipe\\" + pipeName,
        L"UNC\\host\\share\\x",
        L"COM0",
        L"COM257",
        L"COM01",
        L"COM1:",
        L"com1 ",
    };

    // The DTM and its driver are loaded from here on.
    auto& missing = NewDtm();
    DriverOpens opens;
    missing.Set({{L"Port", L"COM200"}});
    std::size_t failures = ModemFailuresLogged();
    missing.Events().Clear();
    ASSERT_FALSE(missing.SetCommunication());
    ASSERT_THAT(opens.Take(), ElementsAre(LR"(\\.\COM200)"));
    ASSERT_EQ(ModemFailuresLogged(), ++failures);
    const std::vector<Call> missingCalls = missing.Events().Calls();

    for (const std::wstring& port : refused) {
        SCOPED_TRACE(testing::PrintToString(port));
        auto& writer = NewDtm();
        writer.Set({{L"Port", port}});
        const frame::Bytes dataSet = writer.Save();

        auto& dtm = StoredDtm(dataSet);
        dtm.Events().Clear();
        EXPECT_FALSE(dtm.SetCommunication());
        EXPECT_THAT(opens.Take(), IsEmpty());
        EXPECT_EQ(ModemFailuresLogged(), ++failures);
        EXPECT_EQ(dtm.Events().Calls(), missingCalls);
        EXPECT_EQ(dtm.Get(L"Port"), port);
        EXPECT_EQ(dtm.Save(), dataSet);
    }
    EXPECT_FALSE(pipe.HasHadAClient());

    auto& loop = NewDtm();
    loop.Set({{L"Port", L"com1"}});
    EXPECT_TRUE(loop.SetCommunication()) << "The letters may be in either case";
    EXPECT_THAT(opens.Take(), ElementsAre(LR"(\\.\com1)"));
}

// ---- The live list's scan and address change ----

std::vector<std::wstring> Tags(const frame::Event& finished)
{
    return frame::AttributeValues(finished.arguments[0], L"tag");
}

com::Ptr<frame::DeviceDtm> StartScan(const test::ProductDtm& dtm)
{
    auto liveList = com::Make<frame::DeviceDtm>();
    com::Check(dtm.Delegate()->Scan(static_cast<IScanEvents*>(liveList.Get())));
    return liveList;
}

TEST_F(BindingTest, TwoDtmsScanTheirOwnLoopsAtOnce)
{
    auto devices = loop::DefaultDevices();
    devices.resize(1);
    devices[0].tag = "OTHER";
    const loop::Loop otherLine({.portName = L"COM12", .devices = devices});
    auto& first = BoundDtm();
    auto& second = BoundDtm({{L"Port", L"COM12"}, {L"ScanEndAddress", L"0"}}, {.systemTag = L"DTM-2"});

    const auto firstList = StartScan(first);
    const auto secondList = StartScan(second);
    const auto firstResult = firstList->Events().WaitFor(Call::ScanFinished);
    const auto secondResult = secondList->Events().WaitFor(Call::ScanFinished);
    ASSERT_TRUE(firstResult && secondResult);
    EXPECT_THAT(Tags(*firstResult), ElementsAre(L"PT-101", L"TT-202", L"FT-303", L"LT-404"));
    EXPECT_THAT(Tags(*secondResult), ElementsAre(L"OTHER"));
    EXPECT_EQ(firstResult->arguments[1], frame::kTrue);
    EXPECT_EQ(firstResult->threadId, GetCurrentThreadId());
    EXPECT_THAT(firstList->Events().Arguments(Call::Progress, 1), ElementsAre(L"0", L"25", L"50", L"75", L"100"));

    // The texts and the schemas are shared, and must stay for the DTM that remains.
    ASSERT_TRUE(second.Release());
    EXPECT_TRUE(line.IsPortOpen());
    com::Bstr text;
    first.DtmAs<IDTMBaseServices>()->GetNLSString(com::Bstr(L"PORT"), text.Put());
    EXPECT_EQ(text.View(), L"Port");
}

TEST_F(BindingTest, ScanThatCannotRunSaysSo)
{
    auto& dtm = NewDtm();
    EXPECT_EQ(dtm.Delegate()->Scan(nullptr), E_POINTER);
    EXPECT_EQ(dtm.Delegate()->Scan(dtm.Dtm().Get()), E_INVALIDARG);

    const auto result = StartScan(dtm)->Events().WaitFor(Call::ScanFinished);
    ASSERT_TRUE(result);
    EXPECT_EQ(frame::AttributeValue(result->arguments[0], L"resultState"), L"error");
    EXPECT_EQ(result->arguments[1], frame::kFalse);
}

// While it lives, Quelcore.dll can start no thread.
class NoThreads
{
public:
    NoThreads() : m_start(ReplaceImport(kCore, kStart, reinterpret_cast<void*>(Refuse))) {}
    ~NoThreads() { ReplaceImport(kCore, kStart, m_start); }

private:
    static constexpr wchar_t kCore[] = L"Quelcore.dll";
    static constexpr char kStart[] = "_beginthreadex";

    static std::uintptr_t Refuse() { return 0; }

    void* const m_start;
};

TEST_F(BindingTest, NobodyIsLeftWaitingForAThreadThatCannotStart)
{
    auto& dtm = BoundDtm();
    const auto liveList = com::Make<frame::DeviceDtm>();
    const NoThreads noThreads;

    EXPECT_TRUE(FAILED(dtm.Delegate()->Scan(static_cast<IScanEvents*>(liveList.Get()))));
    EXPECT_EQ(liveList->GetUnknown()->AddRef(), 2u) << "The marshalled reference was taken back";
    liveList->GetUnknown()->Release();

    VARIANT_BOOL agreed = VARIANT_FALSE;
    dtm.Dtm()->PrepareToReleaseCommunication(&agreed);
    EXPECT_TRUE(agreed);
    EXPECT_EQ(dtm.Events().Count(Call::OnPreparedToReleaseCommunication), 1u);
    dtm.Dtm()->ReleaseCommunication(&agreed);
}

TEST_F(BindingTest, ScanOutlivesItsDtmAndStillFinishesOnce)
{
    auto& dtm = BoundDtm();
    const auto liveList = com::Make<frame::DeviceDtm>();
    bool released = false;
    // The worker waits for this answer while the whole DTM goes.
    liveList->On(Call::Progress, [&](const frame::Event& progress) {
        if (progress.arguments[1] == L"25")
            released = dtm.Release() && !test::CanUnload(L"Quelcore.dll");
    });
    ASSERT_EQ(dtm.Delegate()->Scan(static_cast<IScanEvents*>(liveList.Get())), S_OK);

    const auto result = liveList->Events().WaitFor(Call::ScanFinished);
    ASSERT_TRUE(result);
    EXPECT_TRUE(released);
    EXPECT_THAT(Tags(*result), ElementsAre(L"PT-101"));
    EXPECT_EQ(result->arguments[1], frame::kFalse);
    ASSERT_TRUE(test::PumpUntil([] { return test::CanUnload(L"Quelcore.dll"); }));
    EXPECT_EQ(liveList->Events().Count(Call::ScanFinished), 1u);
}

TEST_F(BindingTest, AddressChangeReachesTheDeviceAndTheLogView)
{
    auto& dtm = BoundDtm();
    const auto logView = com::Make<test::RecordingControl>();
    const auto services = dtm.DtmAs<IDTMBaseServices>();
    VARIANT_BOOL done = VARIANT_FALSE;
    services->RegisterActiveXControl(com::Bstr(L"QS_Quelscribe.LogView"), com::Bstr(L"1"), logView->GetUnknown(),
                                     VARIANT_FALSE, &done);
    ASSERT_TRUE(done);

    // This thread serves no message during the exchanges, so a logger that waited for the view would hang.
    EXPECT_EQ(dtm.Delegate()->SetDeviceAddress(3, 1, &done), S_OK);
    EXPECT_FALSE(done) << "The address is taken";
    EXPECT_EQ(dtm.Delegate()->SetDeviceAddress(3, 7, &done), S_OK);
    EXPECT_TRUE(done);
    EXPECT_EQ(line.Devices()[3].pollingAddress, 7);

    ASSERT_TRUE(test::PumpUntil([&] { return logView->texts.size() >= 2; }));
    EXPECT_EQ(logView->kinds[0], 13);
    EXPECT_NE(logView->texts[0].find(L"Request"), std::wstring::npos);
    EXPECT_NE(logView->texts[1].find(L"Reply"), std::wstring::npos);
    services->UnregisterActiveXControl(com::Bstr(L"1"), VARIANT_FALSE, &done);

    ASSERT_TRUE(dtm.ReleaseCommunication());
    done = VARIANT_TRUE;
    EXPECT_EQ(dtm.Delegate()->SetDeviceAddress(7, 3, &done), S_OK);
    EXPECT_FALSE(done);
}

} // namespace
