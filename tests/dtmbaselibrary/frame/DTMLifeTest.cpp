/*
 * Takes a complete DTM through its life by its COM interfaces, as a frame application would.
 * HostedDtm joins a frame and a TestDtm, whose callbacks a test can replace, and Ask turns a call
 * with a VARIANT_BOOL answer into a plain bool. The frame has to keep an order: create or load the
 * data set, set the environment, initialize, configure, set and release the communication, and
 * then prepare the release and let go. The tests follow that order, break it or interrupt it, and
 * compare the state, the frame's events and the logged errors. Many answers arrive by posted
 * messages, so the message loop has to run before they are checked.
 */
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "interfaces/Satellite.h"
#include "platform/com/ModuleLock.h"
#include "tests/support/DtmTest.h"
#include "tests/support/RecordingControl.h"
#include "tests/support/Wait.h"

#include <comdef.h>
#include <msxml2.h>
#include <ocidl.h>

namespace {

using namespace test;
using namespace testing;
using com::Bstr;
using frame::Ask;
using frame::AskText;
using frame::Call;
using frame::Version;

using DtmLife = DtmTest;

// Taken before and after a test, the count shows whether a DTM has left one of its windows behind.
std::size_t CountWindowsOfThisThread()
{
    std::vector<std::wstring> classes;
    // A Windows callback cannot capture, so the list travels through the LPARAM. Returning TRUE
    // keeps the enumeration going.
    const auto add = [](HWND window, LPARAM list) WINAPI -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(window, name, std::size(name));
        reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(name);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&classes));
    std::erase(classes, L"IME"); // the system's companion of a thread's first window
    return classes.size();
}

// Without a control of its own the caller gets a new one for each call. The invoke id is what the
// control is later closed and unregistered by.
bool Register(const frame::Frame& frame, const wchar_t* invokeId,
              const com::Ptr<RecordingControl>& control = com::Make<RecordingControl>())
{
    return Ask(frame.DtmAs<IDTMBaseServices>(), &IDTMBaseServices::RegisterActiveXControl, Bstr(L"Control"),
               Bstr(invokeId), control->GetUnknown(), VARIANT_FALSE);
}

// Takes the services and not the frame, so it also works after the frame has let the DTM go.
bool Unregister(const com::Ptr<IDTMBaseServices>& services, std::wstring_view invokeId)
{
    return Ask(services, &IDTMBaseServices::UnregisterActiveXControl, Bstr(invokeId), VARIANT_FALSE);
}

// Runs the full life for each version twice, first with a new DTM and then with one loaded from
// what the first has stored.
TEST_F(DtmLife, ANewAndAStoredDtmGoThroughItAndLeaveNothingBehind)
{
    const std::size_t windows = CountWindowsOfThisThread();
    for (const Version version : {Version::Fdt12, Version::Fdt121}) {
        // Lives outside the inner loop, because the second round loads the bytes that the first
        // one has left at its end.
        frame::Bytes project;
        for (const bool stored : {false, true}) {
            SCOPED_TRACE(Message() << "version " << static_cast<int>(version) << ", stored " << stored);
            HostedDtm host({.version = version});
            frame::Frame& frame = host.frame;
            // The call is made as the argument and so before the body runs. The state read here is
            // therefore the one after the call.
            const auto reached = [&](bool agreed, DtmState state) { return agreed && host.dtm.GetState() == state; };

            if (stored) {
                ASSERT_TRUE(reached(frame.Load(project) == S_OK, DtmState::ExistingCreated));
                ASSERT_TRUE(reached(frame.Environment(), DtmState::Running));
                // Proves that the tag set just before the release of the first round has reached
                // the project.
                EXPECT_EQ(host.dtm.GetTag(), L"Renamed");
            } else {
                ASSERT_TRUE(reached(frame.CreateDataSet() == S_OK, DtmState::NewCreated));
                ASSERT_TRUE(reached(frame.Environment(), DtmState::NewEnabled));
                ASSERT_TRUE(reached(frame.InitNew(), DtmState::Running));
                host.dtm.tag.SetValue(L"Renamed"); // stored by the release alone
            }
            EXPECT_EQ(host.dtm.IsFdtVersion121(), version == Version::Fdt121);
            ASSERT_TRUE(reached(frame.Config(), DtmState::Configured));
            ASSERT_TRUE(reached(frame.SetCommunication(), DtmState::CommunicationSet));
            ASSERT_TRUE(reached(frame.ReleaseCommunication(), DtmState::Configured));
            ASSERT_TRUE(reached(Ask(frame.Dtm(), &IDtm::PrepareToRelease), DtmState::Zombie));
            // With the usual strategy the answer is posted, so it must not arrive before
            // PrepareToRelease has returned.
            EXPECT_EQ(frame.Events().Count(Call::OnPreparedToRelease), 0u) << "sent inside the call";

            ASSERT_TRUE(frame.Events().WaitFor(Call::OnPreparedToRelease));
            // The event does not end the DTM. It lives until the frame gives up its reference.
            EXPECT_TRUE(host.IsAlive());
            ASSERT_TRUE(frame.Release());
            // Lets messages that are still waiting be handled before the DTM is declared gone.
            PumpPending();
            EXPECT_FALSE(host.IsAlive());
            EXPECT_THAT(frame.Events().Arguments(Call::OnPreparedToRelease, 0), ElementsAre(L"DTM-1"));
            // Only the new DTM had something to store. The loaded one was not changed and asks for
            // no saving.
            EXPECT_EQ(frame.Events().Count(Call::SaveRequest) > 0, !stored);
            EXPECT_FALSE(frame.GetContainer().IsLocked());
            EXPECT_THAT(TakeErrors(), IsEmpty());
            project = frame.Project();
        }
    }
    // Checked after the last host has gone out of scope, when nothing may keep the module or its
    // windows any more.
    EXPECT_EQ(com::ModuleLock::Count(), 0);
    EXPECT_EQ(CountWindowsOfThisThread(), windows);
}

// Each block uses its own host, so the objects of one strategy are gone before the next begins.
TEST_F(DtmLife, TheOtherReleaseStrategiesAnswerOnceToo)
{
    {
        HostedDtm host({}, Release::Synchronous);
        host.frame.StartNew();
        ASSERT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease));
        // The event has come inside the call. The second request is then turned down by the state
        // machine.
        EXPECT_EQ(host.frame.Events().Count(Call::OnPreparedToRelease), 1u);
        EXPECT_FALSE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease));
        EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::RejectedByStateMachine}));
    }
    {
        HostedDtm host({}, Release::Thread);
        host.frame.StartNew();
        const auto lifetime = host.dtm.GetLifetime();
        ASSERT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease));
        // With the thread strategy the lifetime token has already expired when the call returns,
        // although the event is still to come.
        EXPECT_TRUE(lifetime.expired());
        ASSERT_TRUE(host.frame.Events().WaitFor(Call::OnPreparedToRelease));
        ASSERT_TRUE(host.frame.Release());
        EXPECT_FALSE(host.IsAlive());
        EXPECT_THAT(host.frame.Events().Arguments(Call::OnPreparedToRelease, 0), ElementsAre(L"DTM-1"));
    }
    {
        HostedDtm host({}, Release::Thread);
        host.frame.StartNew();
        // This strategy needs the frame's event interface during the call. Without it the release
        // is refused at once and does not remain unanswered.
        host.frame.GetContainer().Hide(__uuidof(IDtmEvents));
        EXPECT_FALSE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease));
        EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::ComException}));
    }
    // The releasing thread may hold the module a little longer than the frame holds the DTM, so
    // the count is waited for.
    EXPECT_TRUE(PumpUntil([] { return com::ModuleLock::Count() == 0; }));
}

// The two faults strike at different points of the start. Either way the frame gets a COM error,
// one error is logged and nothing remains.
TEST_F(DtmLife, AFailedStartLeavesNothingBehind)
{
    const std::size_t windows = CountWindowsOfThisThread();
    const std::function<void(TestDtm&)> kFaults[] = {
        [](TestDtm& dtm) { ON_CALL(dtm, Callback_PreInitialize).WillByDefault(Throw(std::runtime_error("early"))); },
        [](TestDtm& dtm) { ON_CALL(dtm, OnCreateChannelCollection).WillByDefault(Throw(std::runtime_error("late"))); },
    };
    for (const auto& fault : kFaults) {
        auto dtm = MakeTestDtm();
        fault(*dtm);
        EXPECT_THROW(MakeDtmObject(std::move(dtm)), _com_error);
        // The library warns when Initialize and Terminate do not pair up, so an empty list shows
        // that the failed start has cleaned up after itself.
        EXPECT_THAT(m_log.Warnings(), IsEmpty()) << "Initialize and Terminate are out of balance";
        EXPECT_THAT(TakeErrors(), SizeIs(1));
        EXPECT_EQ(com::ModuleLock::Count(), 0);
        EXPECT_EQ(CountWindowsOfThisThread(), windows);
    }

    auto speechless = MakeTestDtm();
    // The expectation is set before the object is made, because the DTM is moved into it. A
    // failure to load texts, unlike the faults above, does not stop the start.
    EXPECT_CALL(*speechless, Callback_SetLanguage(std::wstring(L"1033"))).WillOnce(Throw(std::runtime_error("texts")));
    frame::Frame frame(MakeDtmObject(std::move(speechless)));
    EXPECT_NO_THROW(frame.StartNew());
}

TEST_F(DtmLife, ARefusedCallNamesItselfAndTheState)
{
    // No data set has been created yet, so the state is Up, in which the calls listed below are
    // not allowed.
    HostedDtm host;
    const auto& dtm = host.frame.Dtm();
    const auto persist = host.frame.DtmAs<IPersistStreamInit>();
    const auto parameter = host.frame.DtmAs<IDtmParameter>();
    const auto activeX = host.frame.DtmAs<IDtmActiveXInformation>();
    const Bstr text(L"<FDT/>");
    const frame::ProjectStream stream;
    const auto hasText = [](const std::wstring& answer) { return !answer.empty(); };

    // Pairs the name expected in the log with a call that returns true if it was let through. One
    // name may stand for several methods of an interface.
    const std::pair<const wchar_t*, std::function<bool()>> kCalls[] = {
        {L"IPersistXXX::Save", [&] { return persist->Save(stream.Get(), TRUE) != E_FAIL; }},
        {L"IDtm::Environment", [&] { return Ask(dtm, &IDtm::Environment, text, &host.frame.GetContainer()); }},
        {L"IDtm2::Environment2", [&] { return host.frame.Environment(); }},
        {L"IDtm::InitNew", [&] { return host.frame.InitNew(); }},
        {L"IDtm::Config", [&] { return host.frame.Config(); }},
        {L"IDtm::SetCommunication", [&] { return host.frame.SetCommunication(); }},
        {L"IDtm::ReleaseCommunication", [&] { return Ask(dtm, &IDtm::ReleaseCommunication); }},
        {L"IDtm::PreparedToDelete", [&] { return Ask(dtm, &IDtm::PrepareToDelete); }},
        {L"IDtm::PrepareToRelease", [&] { return Ask(dtm, &IDtm::PrepareToRelease); }},
        {L"IDtm::SetLanguage", [&] { return Ask(dtm, &IDtm::SetLanguage, 1031); }},
        {L"IDtm::InvokeFunctionRequest", [&] { return Ask(dtm, &IDtm::InvokeFunctionRequest, text, text); }},
        {L"IDtm::PrepareToReleaseCommunication", [&] { return Ask(dtm, &IDtm::PrepareToReleaseCommunication); }},
        {L"IDtm::PrivateDialogEnabled", [&] { return Ask(dtm, &IDtm::PrivateDialogEnabled, VARIANT_TRUE); }},
        {L"IDtm::GetFunctions", [&] { return hasText(host.frame.GetFunctions()); }},
        {L"IDtm2::SetSystemGuiLabel", [&] { return Ask(dtm.As<IDtm2>(), &IDtm2::SetSystemGuiLabel, text); }},
        {L"IDtmActiveXInformation",
         [&] { return hasText(AskText(activeX, &IDtmActiveXInformation::GetActiveXGuid, text)); }},
        {L"IDtmActiveXInformation",
         [&] { return hasText(AskText(activeX, &IDtmActiveXInformation::GetActiveXProgId, text)); }},
        {L"IDtmChannel",
         [&] {
             com::Ptr<IFdtChannelCollection> channels;
             // A refusal still returns S_OK here and only leaves the pointer empty, so both
             // another result and a collection count as let through.
             return dtm.As<IDtmChannel>()->GetChannels(channels.Put()) != S_OK || channels;
         }},
        {L"IDtmDocumentation",
         [&] { return hasText(AskText(dtm.As<IDtmDocumentation>(), &IDtmDocumentation::GetDocumentation, text)); }},
        {L"IDtmInformation", [&] { return hasText(host.frame.GetInformation()); }},
        {L"IDtmInformation2",
         [&] {
             const auto method = &IDtmInformation2::GetDeviceIdentificationInformation;
             return hasText(AskText(dtm.As<IDtmInformation2>(), method, text, text));
         }},
        {L"IDtmParameter", [&] { return hasText(host.frame.GetParameters()); }},
        {L"IDtmParameter", [&] { return host.frame.SetParameters(text.View()); }},
    };
    for (const auto& [name, call] : kCalls) {
        SCOPED_TRACE(name);
        m_log.Clear();
        EXPECT_FALSE(call());
        const auto errors = m_log.Errors();
        // The next lines read the first entry. Exactly one also means that a refusal is not logged
        // twice on its way out.
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_EQ(errors[0].source, kDtmTag);
        EXPECT_EQ(errors[0].message, L"Operation rejected by the state machine");
        // For IDtm::Config this gives "IDtm::Config [State:Up]".
        EXPECT_EQ(errors[0].details, name + std::wstring(L" [State:Up]"));
    }
    EXPECT_EQ(host.dtm.GetState(), DtmState::Up);

    // InitNew and Load are allowed in Up and so cannot stand in the table. Once the data set is
    // created, both are refused with the state NewCreated.
    ASSERT_EQ(host.frame.CreateDataSet(), S_OK);
    EXPECT_EQ(host.frame.CreateDataSet(), E_FAIL);
    EXPECT_EQ(host.frame.Load({}), E_FAIL);
    EXPECT_TRUE(m_log.Contains(L"IPersistXXX::InitNew [State:NewCreated]"));
    EXPECT_TRUE(m_log.Contains(L"IPersistXXX::Load [State:NewCreated]"));
}

TEST_F(DtmLife, AMissingOutPointerIsRefusedAfterTheTrace)
{
    HostedDtm host;
    // Most of the calls would be refused in an earlier state, so the DTM is configured first.
    host.frame.StartNew();
    const auto& dtm = host.frame.Dtm();
    const auto persist = dtm.As<IPersistStreamInit>();
    const auto services = dtm.As<IDTMBaseServices>();
    m_log.Clear();

    const HRESULT kResults[] = {
        dtm->PrepareToDelete(nullptr),
        dtm->PrepareToRelease(nullptr),
        dtm->GetFunctions(nullptr, nullptr),
        dtm.As<IDtmActiveXInformation>()->GetActiveXGuid(nullptr, nullptr),
        dtm.As<IDtmChannel>()->GetChannels(nullptr),
        dtm.As<IDtmInformation>()->GetInformation(nullptr),
        dtm.As<IDtmParameter>()->GetParameters(nullptr, nullptr),
        dtm.As<IDtmParameter>()->SetParameters(nullptr, nullptr, nullptr),
        dtm.As<ILinkedDTMList>()->GetTag(0, nullptr),
        dtm.As<ILinkedDTMList>()->GetCount(nullptr),
        persist->GetClassID(nullptr),
        persist->GetSizeMax(nullptr),
        persist->Load(nullptr),
        persist->Save(nullptr, TRUE),
        services->GetNLSString(nullptr, nullptr),
        services->GetVersionInfo(nullptr),
        services->GetDTMInfo(nullptr),
        services->GetItem(nullptr, nullptr),
        services->SetItem(nullptr, com::Variant(), nullptr),
        services->RegisterActiveXControl(nullptr, nullptr, nullptr, VARIANT_TRUE, nullptr),
        services->UnregisterActiveXControl(nullptr, VARIANT_TRUE, nullptr),
    };
    // The pointer is missing in each call, and the result must be E_POINTER, not the crash or the
    // general failure that a late check would give.
    EXPECT_THAT(kResults, Each(E_POINTER));
    // The trace comes before the check, so even a refused call can be found in the log.
    EXPECT_TRUE(m_log.Contains(L"CDTMBase::_PrepareToDelete"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
    // The calls with a null pointer include those that delete and release, and they must not have
    // had any effect on the state or the lock.
    EXPECT_EQ(host.dtm.GetState(), DtmState::Configured);
    EXPECT_FALSE(host.frame.GetContainer().IsLocked());
}

TEST_F(DtmLife, ALateCallGetsTheFailureOfItsKind)
{
    HostedDtm host;
    host.frame.StartNew();
    // Keeps a reference of its own, so the COM object outlives the frame's release and can still
    // be called.
    const com::Ptr<IDtm> dtm = host.frame.Dtm();
    ASSERT_TRUE(host.frame.Release());
    host.frame.Events().Clear();
    const auto persist = dtm.As<IPersistStreamInit>();
    const auto services = dtm.As<IDTMBaseServices>();

    // A repeated release is answered with yes, because there is nothing left to do. Calls that
    // would need the DTM answer no or fail, each in the way its interface provides.
    EXPECT_TRUE(Ask(dtm, &IDtm::PrepareToRelease));
    EXPECT_FALSE(Unregister(services, L"late"));
    EXPECT_FALSE(Ask(dtm.As<IDtmParameter>(), &IDtmParameter::SetParameters, nullptr, Bstr(L"<FDT/>")));
    EXPECT_EQ(dtm.As<IFdtEvents>()->OnLockDataSet(nullptr, nullptr), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(persist->InitNew(), E_FAIL);
    EXPECT_EQ(dtm.As<ILinkedDTMList>()->Clear(), ToHResult(ErrorCode::NotInitialized));
    // Starts at -1, so the 0 below shows that the count was really written.
    long count = -1;
    EXPECT_EQ(dtm.As<ILinkedDTMList>()->GetCount(&count), S_OK);
    EXPECT_EQ(count, 0);

    // What a worker thread that has not yet ended would do.
    RunInOtherApartment([&] {
        host.dtm.SignalProgress(L"late", 100, false);
        // Even with true, which in the other fixture sets a state directly, a released DTM stays a
        // Zombie.
        host.dtm.SetState(DtmState::Online, true, {});
        EXPECT_EQ(host.dtm.GetState(), DtmState::Zombie);
        EXPECT_EQ(host.dtm.GetSystemTag(), L"");
    });
    // The progress signalled by the worker has not reached the frame after the release.
    EXPECT_THAT(host.frame.Events().All(), IsEmpty());
}

TEST_F(DtmLife, TheReleaseMayOvertakeACallThatIsUnderWay)
{
    HostedDtm host;
    host.frame.StartNew();
    ASSERT_TRUE(Register(host.frame, L"ui"));
    ASSERT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease)); // the control stays open

    // The caller's reference is the frame's own, which the frame gives up inside the event.
    IDTMBaseServices* services = host.frame.DtmAs<IDTMBaseServices>().Get();
    // Runs in the middle of UnregisterActiveXControl. The loop inside it handles the posted
    // release, and then the frame drops its last reference.
    host.frame.GetContainer().On(Call::OnApplicationClosed, [&](const frame::Event&) {
        EXPECT_TRUE(host.frame.Events().WaitFor(Call::OnPreparedToRelease));
        EXPECT_TRUE(host.frame.Release());
        // Only the call under way still holds the object. Without that hold its remaining steps
        // would work on freed memory.
        EXPECT_TRUE(host.IsAlive());
    });
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(services->UnregisterActiveXControl(Bstr(L"ui"), VARIANT_TRUE, &result), S_OK);
    EXPECT_EQ(result, VARIANT_TRUE);
    // The hold ends with the call, so the DTM is gone once it has returned.
    EXPECT_FALSE(host.IsAlive());
}

TEST_F(DtmLife, AReleaseRequestedAgainWhileTheControlsCloseIsAnsweredOnce)
{
    HostedDtm host({}, Release::Synchronous);
    host.frame.StartNew();
    ASSERT_TRUE(Register(host.frame, L"ui"));
    // The frame closes the control while the first release request is still running and asks for
    // the release again from inside it. Both get a yes, but only one event may go out.
    host.frame.GetContainer().On(Call::CloseActiveXControlRequest, [&](const frame::Event& event) {
        Unregister(host.frame.DtmAs<IDTMBaseServices>(), event.arguments[0]);
        EXPECT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease));
    });
    EXPECT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease));
    EXPECT_EQ(host.frame.Events().Count(Call::OnPreparedToRelease), 1u);
}

TEST_F(DtmLife, Environment2ChoosesTheFdtVersion)
{
    struct Case
    {
        const wchar_t* attributes; // null: no document
        std::optional<bool> is121; // nothing: refused
        std::size_t errors;
    };
    // Without a release number, 1.2 counts as 1.2.1, while release='0' means plain 1.2. A wrong or
    // missing major, minor or release number is refused, and so is build 300, though build 7 is
    // accepted.
    const Case kCases[] = {
        {L"major='1' minor='2'", true, 0},
        {L"major='1' minor='2' release='0' build='7'", false, 0},
        {L"major='1' minor='3'", {}, 1},
        {L"major='1' minor='2' release='2'", {}, 1},
        {L"minor='2'", {}, 1},
        {L"major='1' minor='2' build='300'", {}, 1},
        {nullptr, {}, 0},
    };
    for (const Case& c : kCases) {
        const std::wstring document = c.attributes ? L"<FDTVersion xmlns='x-schema:DTMInformationSchema.xml' " +
                                                         std::wstring(c.attributes) + L"/>"
                                                   : L"";
        SCOPED_TRACE(document);
        // A new DTM for each case, since the environment can be set only once from NewCreated.
        HostedDtm host;
        host.frame.CreateDataSet();
        m_log.Clear();
        EXPECT_EQ(Ask(host.frame.DtmAs<IDtm2>(), &IDtm2::Environment2, Bstr(L"DTM-1"), &host.frame.GetContainer(),
                      Bstr(document)),
                  c.is121.has_value());
        // A refused document leaves the DTM where it was, so the frame could try again.
        EXPECT_EQ(host.dtm.GetState(), c.is121.has_value() ? DtmState::NewEnabled : DtmState::NewCreated);
        EXPECT_EQ(host.dtm.IsFdtVersion121(), c.is121.value_or(false));
        EXPECT_THAT(TakeErrors(), SizeIs(c.errors));
    }
}

TEST_F(DtmLife, TheEnvironmentBringsTheFrameSchemasAndLetsTheFrameLabelTheDtm)
{
    HostedDtm host;
    // Has to be written before the environment is set, because that is when the frame's schemas
    // are loaded into the cache.
    host.frame.GetContainer().Schemas().Write(L"Sample.xml", "<Schema xmlns='urn:schemas-microsoft-com:xml-data'/>");
    host.frame.CreateDataSet();
    ASSERT_TRUE(host.frame.Environment());
    long schemas = 0;
    GetXMLLoader().GetSchemaCache()->get_length(&schemas);
    EXPECT_EQ(schemas, 1);

    EXPECT_TRUE(Ask(host.frame.DtmAs<IDtm2>(), &IDtm2::SetSystemGuiLabel, Bstr(L"Label")));
    EXPECT_EQ(host.dtm.GetSystemGuiLabel(), L"Label");
}

TEST_F(DtmLife, AForeignDeviceTypeIsReportedAndAnotherMayFollow)
{
    HostedDtm host;
    host.frame.CreateDataSet();
    host.frame.Environment();
    EXPECT_FALSE(Ask(host.frame.Dtm(), &IDtm::InitNew, Bstr(DeviceTypeDocument(L"Foreign"))));
    // A foreign type is both reported to the frame and logged.
    EXPECT_EQ(TakeErrorMessages(host.frame), TextsOf({ErrorCode::DeviceTypeNotSupported}));
    EXPECT_THAT(TakeErrors(), ElementsAre(L"Device type was not accepted!"));
    EXPECT_FALSE(Ask(host.frame.Dtm(), &IDtm::InitNew, Bstr(L"<FDT/>")));
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::InvalidXmlFormat}));
    // Neither failure has moved the state, so a fitting device type is still accepted.
    EXPECT_TRUE(host.frame.InitNew());
}

TEST_F(DtmLife, CommunicationThatTheDerivedDtmCannotBindIsGivenBack)
{
    HostedDtm parent;
    parent.frame.StartNew();
    // The channel of a second DTM serves as the communication, so there is a real object that can
    // be kept or given back.
    const auto communication = parent.frame.ChannelAs<IFdtCommunication>();
    HostedDtm host;
    host.frame.StartNew();
    EXPECT_CALL(host.dtm, Callback_SetCommunication)
        .WillOnce(Return(false))
        .WillOnce(Throw(std::runtime_error("no modem")))
        .WillOnce(Return(true));
    // A false and an exception from the derived DTM must end alike: the state stays Configured and
    // the pointer is not kept.
    for (int refusal = 0; refusal < 2; ++refusal) {
        EXPECT_FALSE(host.frame.SetCommunication(communication.Get()));
        EXPECT_EQ(host.dtm.GetState(), DtmState::Configured);
        EXPECT_FALSE(host.dtm.GetCommunication());
    }
    ASSERT_TRUE(host.frame.SetCommunication(communication.Get()));
    EXPECT_EQ(host.dtm.GetCommunication(), communication);

    // The callback sets its first argument to true and agrees. The call then succeeds, but the
    // library does not send the event by itself.
    EXPECT_CALL(host.dtm, Callback_PrepareToReleaseCommunication).WillOnce(DoAll(SetArgReferee<0>(true), Return(true)));
    EXPECT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToReleaseCommunication));
    EXPECT_EQ(host.frame.Events().Count(Call::OnPreparedToReleaseCommunication), 0u);
    // Ends the strict expectations here, so the release that follows runs with the usual answers
    // of the mock.
    Mock::VerifyAndClearExpectations(&host.dtm);
    ASSERT_TRUE(host.frame.ReleaseCommunication());
    EXPECT_FALSE(host.dtm.GetCommunication());
}

TEST_F(DtmLife, ABusyOrUnwillingDtmKeepsItsState)
{
    HostedDtm host;
    host.frame.StartNew();
    // The state is read before and after, so a call counts as refused only if it says no and also
    // changes nothing.
    const auto refuses = [&](auto method) {
        const DtmState before = host.dtm.GetState();
        return !Ask(host.frame.Dtm(), method) && host.dtm.GetState() == before;
    };

    ASSERT_TRUE(host.frame.SetCommunication());
    host.dtm.SetBusy(true);
    EXPECT_TRUE(refuses(&IDtm::PrepareToReleaseCommunication));
    // Releasing the communication is allowed even while busy, unlike the three calls that are
    // refused here.
    ASSERT_TRUE(Ask(host.frame.Dtm(), &IDtm::ReleaseCommunication));
    EXPECT_TRUE(refuses(&IDtm::PrepareToDelete));
    EXPECT_TRUE(refuses(&IDtm::PrepareToRelease));
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::DtmBusy, ErrorCode::DtmBusy, ErrorCode::DtmBusy}));
    host.dtm.SetBusy(false);

    EXPECT_CALL(host.dtm, Callback_PrepareToReleaseCommunication).WillOnce(Return(false));
    // Says no once and then yes, because the same call is first refused and then needed to go on
    // to the deletion.
    EXPECT_CALL(host.dtm, Callback_ReleaseCommunication).WillOnce(Return(false)).WillOnce(Return(true));
    EXPECT_CALL(host.dtm, Callback_PrepareToDelete).WillOnce(Return(false));
    EXPECT_CALL(host.dtm, Callback_PrepareToRelease).WillOnce(Return(false));
    EXPECT_TRUE(refuses(&IDtm::PrepareToDelete));
    EXPECT_TRUE(refuses(&IDtm::PrepareToRelease));
    ASSERT_TRUE(host.frame.SetCommunication());
    EXPECT_TRUE(refuses(&IDtm::PrepareToReleaseCommunication));
    EXPECT_TRUE(refuses(&IDtm::ReleaseCommunication));
    ASSERT_TRUE(Ask(host.frame.Dtm(), &IDtm::ReleaseCommunication));
    EXPECT_EQ(host.frame.Events().Count(Call::OnPreparedToReleaseCommunication), 0u);
    Mock::VerifyAndClearExpectations(&host.dtm);

    ASSERT_TRUE(Register(host.frame, L"ui"));
    EXPECT_TRUE(refuses(&IDtm::PrepareToDelete));
    // Only the open control is logged here. The refusals by the derived DTM before it have left no
    // error.
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::DtmHasOpenViews}));
    Unregister(host.frame.DtmAs<IDTMBaseServices>(), L"ui");
    EXPECT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToDelete));
    EXPECT_EQ(host.dtm.GetState(), DtmState::Destroyed);

    host.frame.Events().Clear();
    EXPECT_TRUE(Ask(host.frame.Dtm(), &IDtm::PrepareToRelease));
    EXPECT_EQ(host.frame.Events().Count(Call::SaveRequest), 0u) << "a deleted DTM has nothing to store";
}

// 1033 is already set by the start and the second 1031 repeats the first. Three calls that succeed
// therefore give one loading and one event.
TEST_F(DtmLife, OnlyANewLanguageIsLoadedAndAnnounced)
{
    HostedDtm host;
    host.frame.StartNew();
    host.frame.Events().Clear();
    EXPECT_CALL(host.dtm, Callback_SetLanguage(std::wstring(L"1031")));
    for (const long language : {1033, 1031, 1031})
        EXPECT_TRUE(Ask(host.frame.Dtm(), &IDtm::SetLanguage, language));
    EXPECT_THAT(host.frame.Events().Calls(), ElementsAre(Call::OnFunctionChanged));
}

TEST_F(DtmLife, StatesSetOnAWorkerThreadReachTheFrameAndTheControlsInOrder)
{
    for (const Version version : {Version::Fdt12, Version::Fdt121}) {
        HostedDtm host({.version = version});
        host.frame.StartNew();
        const auto control = com::Make<RecordingControl>();
        ASSERT_TRUE(Register(host.frame, L"ui", control));
        ASSERT_TRUE(host.frame.SetCommunication());

        RunInOtherApartment([&] {
            using enum DtmState;
            for (const DtmState state : {GoingOnline, Online, GoingOffline, CommunicationSet})
                host.dtm.SetState(state, false, {});
        });

        // Empty for a 1.2 frame, which gets only online and offline. A 1.2.1 frame gets the steps
        // and no online event.
        std::vector<std::wstring> states;
        for (const std::wstring& transition : host.frame.Events().Arguments(Call::OnStateChanged, 1))
            states.push_back(frame::AttributeValue(transition, L"dtmStateMachine", L"CurrentState"));
        const auto online = host.frame.Events().Arguments(Call::OnOnlineStateChanged, 1);
        if (version == Version::Fdt12) {
            EXPECT_THAT(online, ElementsAre(frame::kTrue, frame::kFalse));
            EXPECT_THAT(states, IsEmpty());
        } else {
            EXPECT_THAT(online, IsEmpty());
            EXPECT_THAT(states, ElementsAre(L"goingOnline", L"online", L"goingOffline", L"communicationSet"));
        }
        // The events come on the frame's own thread although a worker has set the states.
        EXPECT_THAT(host.frame.Events().All(), Each(Field(&frame::Event::threadId, GetCurrentThreadId())));

        std::vector<std::wstring> expected;
        for (const auto state : {L"CommunicationSet", L"GoingOnline", L"Online", L"GoingOffline", L"CommunicationSet"})
            expected.push_back(L"<DTMInfo state='" + std::wstring(state) + L"' />");
        // Five texts are awaited, one from SetCommunication and four from the worker. The
        // comparison after it also checks the order.
        EXPECT_TRUE(PumpUntil([&] { return control->texts.size() >= expected.size(); }));
        EXPECT_EQ(control->texts, expected);
    }
}

TEST_F(DtmLife, AControlIsClosedOnlyAfterTheCallThatAskedForIt)
{
    HostedDtm host;
    host.frame.StartNew();
    EXPECT_TRUE(host.dtm.CloseActiveXRequest(L"posted", true));
    EXPECT_EQ(host.frame.Events().Count(Call::CloseActiveXControlRequest), 0u);
    ASSERT_TRUE(host.frame.Events().WaitFor(Call::CloseActiveXControlRequest));

    EXPECT_EQ(host.frame.DtmAs<IDTMBaseServices>()->CloseRequest(Bstr(L"own")), S_OK);
    // Waits for two, since the first request is still in the event log.
    ASSERT_TRUE(host.frame.Events().WaitFor(Call::CloseActiveXControlRequest, 2));
    EXPECT_THAT(host.frame.Events().Arguments(Call::CloseActiveXControlRequest, 0), ElementsAre(L"posted", L"own"));
}

// The object may vanish while its own close request is still being sent. This has to work with
// each strategy, and without PrepareToRelease having been called before.
TEST_F(DtmLife, TheFrameMayReleaseTheDtmInsideTheCloseRequestOfItsLastControl)
{
    for (const Release release : {Release::PostedMessage, Release::Synchronous, Release::Thread}) {
        SCOPED_TRACE(static_cast<int>(release));
        HostedDtm host({}, release);
        host.frame.StartNew();
        ASSERT_TRUE(Register(host.frame, L"ui"));
        host.frame.GetContainer().On(Call::CloseActiveXControlRequest, [&](const frame::Event& event) {
            Unregister(host.frame.DtmAs<IDTMBaseServices>(), event.arguments[0]);
            EXPECT_TRUE(host.frame.Release());
        });

        // Only posts the request, so S_OK comes back before the handler runs. The loop below then
        // brings on the closing and the end of the DTM.
        EXPECT_EQ(host.frame.DtmAs<IDTMBaseServices>()->CloseRequest(Bstr(L"ui")), S_OK);
        EXPECT_TRUE(PumpUntil([&] { return !host.IsAlive(); }));
    }
    EXPECT_TRUE(PumpUntil([] { return com::ModuleLock::Count() == 0; }));
}

} // namespace
