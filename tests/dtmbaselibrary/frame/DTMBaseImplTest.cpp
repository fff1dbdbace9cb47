/*
 * Drives a CDTMBaseImpl directly, without the COM object around it, against a frame container that
 * records the calls it gets and can be told to refuse, fail or hide an interface. The DtmInFrame
 * fixture starts a configured DTM with Hooks as its callback, and a test then raises signals,
 * makes requests or changes states. What comes out is read at three places: the frame's event log,
 * the library's log and the texts sent to an open control. These records add up until Forget or
 * Told empties them, so the place of those calls decides what a comparison covers. The tables
 * kEvents and kRequests put one row per signal or request through the same checks.
 */
#include "dtmbaselibrary/frame/DTMBaseImpl.h"

#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/MessageDecoupler.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/IDTMBaseCustomization.h"
#include "platform/com/Bstr.h"
#include "platform/ModulePath.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingControl.h"
#include "tests/support/Wait.h"
#include "tools/frame/Container.h"
#include "tools/frame/ProjectStream.h"
#include "tools/frame/Registration.h"

namespace {

using enum DtmState;
using frame::Call;
using frame::kFalse;
using frame::kTrue;
using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::wstring>;

constexpr wchar_t kSatellite[] = L"HarbrixSatellite_01.dll";
constexpr wchar_t kSystemTag[] = L"DTM-1";
constexpr wchar_t kChannel[] = L"Bus";
// The stub channel reports this path for itself, so a topology call that names only kChannel must
// reach the frame with this text.
constexpr wchar_t kChannelPath[] = L"DTM-1/Bus";
// E_FAIL, 0x80004005, written as a signed decimal, which is how the log details show a failed
// HRESULT.
constexpr wchar_t kEFail[] = L"-2147467259";

// The two scan documents differ in the namespace of their root, and that decides the event: this
// one goes out as OnScanResponse, the HART one as OnProtocolScanResponse.
constexpr wchar_t kTopologyScan[] = L"<TopologyScan xmlns='x-schema:DTMTopologyScanSchema.xml'/>";
constexpr wchar_t kHartScan[] = L"<FDT xmlns='x-schema:FDTHARTScanIdentSchema.xml'/>";
// Serves as the context of a state change. The error element sits in a different namespace from
// the root, so a test can tell whether the element keeps its own namespace when it is copied into
// another document.
constexpr wchar_t kTimeout[] =
    L"<FDT xmlns='x-schema:DTMCommunicationErrorSchema' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"<fdt:CommunicationError communicationError='timeout' tag='Modem'/></FDT>";

// A channel that can only tell its path, which is what the topology calls need of it. The
// parameter methods answer E_NOTIMPL.
class Channel : public com::ObjectRoot, public com::Dual<IFdtChannel, kFdtLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IFdtChannel, IDispatch>;

    STDMETHODIMP GetChannelPath(BSTR* path) override { return com::ReturnText(path, kChannelPath); }
    STDMETHODIMP GetChannelParameters(BSTR, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelParameters(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// Plays both roles that Initialize asks for, which is why the tests pass the same object twice. As
// a NiceMock it accepts callbacks that a test sets no expectation for without reporting them.
class Hooks : public testing::NiceMock<test::MockDTMBaseCallback>, public IDTMBaseCustomization
{
public:
    // This tag turns up as the source of the log entries, which the test of failed events checks.
    std::wstring Callback_GetTag() const override { return L"Modem"; }

    com::Ptr<IFdtChannelCollection> OnCreateChannelCollection() override
    {
        // A real collection is made through COM here, not a mock, so Initialize can succeed only
        // where the class can be created.
        return com::CreateInstance<IFdtChannelCollection>(__uuidof(ChannelDictionary));
    }
};

// Passes a decoupled close request on, as the facade does.
class CloseRequestSink : public IDecoupledMessages
{
public:
    explicit CloseRequestSink(CDTMBaseImpl& dtm) : m_dtm(dtm) {}

    void OnDecoupledMessage(UINT, WPARAM wParam, LPARAM) override
    {
        // The false makes this second request go to the frame at once. With true it would be
        // posted again and come back here without end.
        m_dtm.CloseActiveXRequest(CDTMBaseImpl::TakePostedInvokeId(wParam), false);
    }
    void AsynchronousReleaseDTM() override {}

private:
    CDTMBaseImpl& m_dtm;
};

// "message|details" of every entry.
Texts Summary(const std::vector<LogEntry>& entries)
{
    Texts texts;
    // The bar is added even when an entry has no details, so expected texts such as "UserDialog
    // failed!|" end in it.
    for (const LogEntry& entry : entries)
        texts.push_back(entry.message + L"|" + entry.details);
    return texts;
}

// A configured DTM in an FDT 1.2 frame that offers every interface.
class DtmInFrame : public testing::Test
{
protected:
    DtmInFrame()
    {
        // The decoupler gets its window and its sink before the DTM is handed the pointer, so a
        // request posted later has somewhere to arrive.
        m_decoupler->Create(&m_sink);
        m_dtm.Initialize(&m_hooks, &m_hooks, ThisModule(), m_decoupler);
        m_dtm.SetSystemTag(kSystemTag);
        m_dtm.SetContainer(m_frame.Get());
        m_dtm.SetDeviceType(CDeviceType(frame::ParameterDocument({}), &m_dtm));
        m_dtm.AddChannel(kChannel, com::Make<Channel>().Get());
        // Goes straight to Configured without the states that a frame's start would pass through.
        // This call passes true, while Enter passes false and is held to the transition rules.
        m_dtm.SetState(Configured, true, {});
        // The set-up itself may leave events and log entries, and the tests compare whole lists,
        // so they have to start from empty ones.
        Forget();
    }

    ~DtmInFrame() override
    {
        // The order matters: the controls are shut down while the DTM still works, then the DTM is
        // terminated, and last the decoupler is told to close. Its window frees it only when that
        // message is handled, so the loop is pumped here, while m_sink and m_dtm still exist.
        m_dtm.GetUIManager().Shutdown();
        m_dtm.Terminate();
        m_decoupler->Post(CMessageDecoupler::kCloseMessage);
        test::PumpPending();
    }

    void Forget()
    {
        m_events.Clear();
        m_log.Clear();
    }

    // Walks through the states in the given order. SetState throws at a transition that is not
    // allowed, so the states after it are not tried.
    void Enter(std::initializer_list<DtmState> states)
    {
        for (const DtmState state : states)
            m_dtm.SetState(state, false, {});
    }

    com::Ptr<test::RecordingControl> OpenControl(const std::wstring& name = L"Test.Control")
    {
        auto control = com::Make<test::RecordingControl>();
        // The same name is given for both texts of the registration. A test that needs a control
        // the DTM treats in a special way passes that control's name.
        m_dtm.GetUIManager().RegisterUserInterface(name, name, control->GetUnknown());
        // Drops events and log entries that the registration caused. The texts already received by
        // the control are not touched.
        Forget();
        return control;
    }

    // All that the control has been told. Notifications keep their order, so a last one shows that none is under way.
    Texts Told(const com::Ptr<test::RecordingControl>& control)
    {
        m_dtm.GetUIManager().NotifyAllUserInterfaces(UINotification::Status, L"end");
        // The notifications reach the control through the message loop, so the loop has to run
        // until the marker is there.
        EXPECT_TRUE(test::PumpUntil([&] { return !control->texts.empty() && control->texts.back() == L"end"; }));
        // Takes the texts out, so that the next call returns only what came later.
        Texts texts = std::exchange(control->texts, {});
        // The marker goes to each open control. With two controls open, asking the first leaves a
        // marker at the second as well, so more than one may have to be removed here.
        std::erase(texts, L"end");
        return texts;
    }

    LogCapture m_log;
    com::Ptr<frame::Container> m_frame = com::Make<frame::Container>();
    // Refers into m_frame and therefore has to be declared after it, just as m_sink has to follow
    // m_dtm.
    frame::EventLog& m_events = m_frame->Events();
    Hooks m_hooks;
    CDTMBaseImpl m_dtm;
    CloseRequestSink m_sink{m_dtm};
    CMessageDecoupler* m_decoupler = new CMessageDecoupler; // its window owns it
};

// ---- Life cycle ----

TEST(ImplementationObject, RegistersTheSatelliteBesideItsModuleOrFails)
{
    // Registering and then unregistering leaves the satellite unregistered whatever the machine
    // had before, so Initialize has to see to the registration itself.
    frame::RegisterServer(kSatellite);
    frame::UnregisterServer(kSatellite);
    Hooks hooks;

    CDTMBaseImpl astray;
    // A module that lies in the system folder, where no satellite is beside it. The channel
    // collection then cannot be created and Initialize throws.
    const HMODULE elsewhere = GetModuleHandleW(L"kernel32.dll");
    EXPECT_EQ(test::ErrorOf([&] { astray.Initialize(&hooks, &hooks, elsewhere, nullptr); }),
              ErrorCode::CannotCreateComObject);
    // Terminate is paired with the failed Initialize too, since the library keeps a balance of the
    // two across its instances.
    astray.Terminate();

    CDTMBaseImpl dtm;
    dtm.Initialize(&hooks, &hooks, ThisModule(), nullptr);
    EXPECT_TRUE(dtm.GetChannelCollection());
    dtm.Terminate();
    // Terminate gives up the collection, so the getter answers with an empty pointer afterwards,
    // not with a stale one.
    EXPECT_FALSE(dtm.GetChannelCollection());
}

// The texts are shared by the instances and are cleared when the last one terminates. Two are
// initialized here: after the first Terminate one is left and KEY is still found, after the second
// none is left and KEY is gone.
TEST(ImplementationObject, OnlyTheLastToTerminateClearsTheSharedTexts)
{
    const LogCapture log;
    Hooks hooks;
    CDTMBaseImpl first;
    CDTMBaseImpl second;
    first.Initialize(&hooks, &hooks, ThisModule(), nullptr);
    second.Initialize(&hooks, &hooks, ThisModule(), nullptr);
    GetLanguageSupport()->AddText(L"KEY", L"text");

    first.Terminate();
    EXPECT_TRUE(GetLanguageSupport()->HasText(L"KEY"));
    second.Terminate();
    EXPECT_FALSE(GetLanguageSupport()->HasText(L"KEY"));
    EXPECT_THAT(log.Warnings(), IsEmpty());

    // One Terminate more than there were calls of Initialize is tolerated and only leaves a
    // warning.
    CDTMBaseImpl().Terminate();
    EXPECT_THAT(Summary(log.Warnings()), ElementsAre(L"Imbalance between Initialize and Terminate detected!|"));
}

// Taking the frame away must not make the DTM throw. Signals are lost in silence and requests
// answer false.
TEST_F(DtmInFrame, WithoutTheFrameEventsAreDroppedAndRequestsFail)
{
    EXPECT_EQ(m_dtm.GetSchemaPath(), m_frame->Schemas().Path());
    EXPECT_FALSE(m_dtm.GetCommunication());
    m_dtm.SetContainer(nullptr);
    // Release returns the references that remain. After the extra AddRef is undone, 1 means that
    // only the fixture's own pointer is left.
    m_frame->GetUnknown()->AddRef();
    EXPECT_EQ(m_frame->GetUnknown()->Release(), 1u) << "the DTM still holds the frame";

    m_dtm.SignalError(L"lost");
    EXPECT_FALSE(m_dtm.SignalSaveRequest());
    EXPECT_FALSE(m_dtm.SignalAuditTrailTransaction(true));
    EXPECT_FALSE(m_dtm.LockDataSet());
    EXPECT_FALSE(m_dtm.CloseActiveXRequest(L"id", false));

    EXPECT_THAT(m_events.All(), IsEmpty());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
    // Of the five calls above only the lock request leaves a trace in the log, and that as a
    // warning.
    EXPECT_THAT(Summary(m_log.Warnings()), ElementsAre(L"Cannot lock DTM dataset|"));
}

// ---- Status ----

TEST_F(DtmInFrame, ARejectedCallNamesItsConditionAndTheState)
{
    // The message is built from the name of the condition and the state. In Configured another
    // Config is not allowed, so the text names both.
    const CBaseException incoming = test::FailureOf([&] { m_dtm.VerifyCondition(CallCondition::Config); });
    EXPECT_EQ(incoming.GetErrorCode(), ErrorCode::RejectedByStateMachine);
    EXPECT_EQ(incoming.GetMessageText(), L"IDtm::Config [State:Configured]");

    m_dtm.SetState(Zombie, false, {});
    // The state rules for outgoing calls depend on the version. A dialog from a Zombie is refused
    // under 1.2.1 but let through under 1.2, as the end of this test shows.
    m_dtm.SetFdtVersion(FdtVersion::Fdt121);
    const CBaseException outgoing = test::FailureOf([&] { m_dtm.VerifyCondition(OutgoingCondition::FdtDialog); });
    EXPECT_EQ(outgoing.GetErrorCode(), ErrorCode::RejectedByStateMachine);
    EXPECT_EQ(outgoing.GetMessageText(), L"IFdtDialog [State:Zombie]");

    // A value that names no known version is treated like 1.2 and logged, so the check that has
    // just thrown now passes.
    m_dtm.SetFdtVersion(static_cast<FdtVersion>(2));
    EXPECT_NO_THROW(m_dtm.VerifyCondition(OutgoingCondition::FdtDialog));
    EXPECT_THAT(Summary(m_log.Warnings()), ElementsAre(L"Unknown Fdt Version, fall back to 1.2|"));
}

// Notifications are off until they are registered one kind at a time, so the label and the state
// set first are not heard.
TEST_F(DtmInFrame, TheDerivedDtmHearsOnlyWhatItRegisteredFor)
{
    std::vector<LibraryNotification> heard;
    ON_CALL(m_hooks, Callback_LibraryNotification).WillByDefault([&](auto kind) { heard.push_back(kind); });
    m_dtm.SetSystemGuiLabel(L"label");
    Enter({CommunicationSet});

    m_dtm.RegisterLibraryNotification(LibraryNotification::StateChanged, true);
    m_dtm.RegisterLibraryNotification(LibraryNotification::SystemGuiLabelChanged, true);
    // The label is the same as before and is still announced. This notification follows the call,
    // not a difference in the value.
    m_dtm.SetSystemGuiLabel(L"label");
    // The DTM is already in CommunicationSet, so the first step is no change and only the one to
    // Configured is announced. The refused step to Online below adds nothing, which leaves a
    // single StateChanged.
    Enter({CommunicationSet, Configured});
    EXPECT_EQ(test::ErrorOf([&] { Enter({Online}); }), ErrorCode::InvalidStateTransition);

    EXPECT_THAT(heard, ElementsAre(LibraryNotification::SystemGuiLabelChanged, LibraryNotification::StateChanged));
    // A kind outside the enumeration is refused with an exception, not ignored.
    EXPECT_THROW(m_dtm.RegisterLibraryNotification(static_cast<LibraryNotification>(7), true), CBaseException);
}

// The second round sets the values that already hold. Eight calls therefore give four texts to the
// control and one event to the frame.
TEST_F(DtmInFrame, EachChangeOfAStatusValueIsBroadcastOnce)
{
    const auto control = OpenControl();
    for (int round = 0; round < 2; ++round) {
        m_dtm.SetDataSetState(DataSetState::InvalidModified);
        m_dtm.SetIsModifiedInDevice(true);
        m_dtm.CanOpenPrivateDialog(true);
        m_dtm.SetIsCommunicating(true);
    }

    EXPECT_THAT(Told(control),
                ElementsAre(L"<DTMInfo dataSetState='invalidModified' />", L"<DTMInfo modifiedInDevice='1' />",
                            L"<DTMInfo isPrivateDialogEnabled='1' />", L"<DTMInfo isCommunicating='1' />"));
    EXPECT_THAT(m_events.Calls(), ElementsAre(Call::OnFunctionChanged));
}

TEST_F(DtmInFrame, OngoingCommunicationIsThrottledButItsStartAndEndAreNot)
{
    const std::wstring on = L"<DTMInfo isCommunicating='1' />";
    const std::wstring off = L"<DTMInfo isCommunicating='0' />";
    const auto control = OpenControl();
    using enum CommunicationActivity;
    for (const auto activity : {Ended, Started, Started, Ongoing, Ended, Ongoing, None, Ended, Started})
        m_dtm.SetIsCommunicating(activity);
    EXPECT_THAT(Told(control), ElementsAre(on, on, off, on, on));

    const DWORD start = GetTickCount();
    // Far more reports than the throttle lets through, made without a pause, so that the limit
    // below means something.
    for (int report = 0; report < 1000; ++report)
        m_dtm.SetIsCommunicating(Ongoing);
    // One report may pass at once and then one for each full 100 ms. If the loop took 250 ms, at
    // most 1 + 2 = 3 texts are allowed. The unsigned subtraction stays right when the tick count
    // wraps.
    const DWORD allowed = 1 + (GetTickCount() - start) / 100;
    EXPECT_LE(Told(control).size(), allowed);
}

// ---- Online state ----

// Every transition among the communication states, made on a worker thread as the jobs make them.
class OnlineState : public DtmInFrame
{
protected:
    void GoOnlineAndOffline()
    {
        Enter({CommunicationSet});
        test::RunInOtherApartment([&] {
            // Includes the ways back, from GoingOnline to CommunicationSet and from GoingOffline
            // to Online, as when connecting or disconnecting fails. These are ten transitions, and
            // the aborted one below makes eleven.
            Enter({GoingOnline, CommunicationSet, GoingOnline, Online, GoingOffline, Online, GoingOffline,
                   CommunicationSet, GoingOnline, Online});
            // Drops from Online without passing GoingOffline and carries the timeout as the
            // reason, as a lost connection does.
            m_dtm.SetState(CommunicationSet, false, kTimeout);
        });
        Enter({Configured});
    }
};

TEST_F(OnlineState, AnFdt12FrameHearsOnlyOnlineAndOffline)
{
    GoOnlineAndOffline();

    EXPECT_THAT(m_events.Calls(), testing::Each(Call::OnOnlineStateChanged));
    // Only a change between online and not online counts. The first true comes with Online, the
    // way back from GoingOffline is silent, false comes with CommunicationSet, and the last pair
    // is the second connection and its abort.
    EXPECT_THAT(m_events.Arguments(Call::OnOnlineStateChanged, 1), ElementsAre(kTrue, kFalse, kTrue, kFalse));
    for (const frame::Event& event : m_events.All()) {
        EXPECT_EQ(event.arguments.at(0), kSystemTag);
        // The states were set on a worker thread, yet the frame has to be called on the thread it
        // lives on.
        EXPECT_EQ(event.threadId, GetCurrentThreadId());
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

// Under 1.2.1 the frame gets OnStateChanged for each step and no OnOnlineStateChanged at all.
TEST_F(OnlineState, AnFdt121FrameHearsEveryTransitionWithItsError)
{
    m_dtm.SetFdtVersion(FdtVersion::Fdt121);
    GoOnlineAndOffline();

    EXPECT_THAT(m_events.Calls(), testing::Each(Call::OnStateChanged));
    Texts transitions;
    for (const std::wstring& document : m_events.Arguments(Call::OnStateChanged, 1)) {
        // Joins the old state, the new state and the error. The error is empty except for the
        // abort, whose text therefore ends in "communicationSettimeout".
        transitions.push_back(frame::AttributeValue(document, L"dtmStateMachine", L"PreviousState") + L">" +
                              frame::AttributeValue(document, L"dtmStateMachine", L"CurrentState") +
                              frame::AttributeValue(document, L"communicationError"));
    }
    // These are the worker's eleven transitions. The steps from and to Configured on the test's
    // own thread are not reported to the frame.
    ASSERT_THAT(transitions,
                ElementsAre(L"communicationSet>goingOnline", L"goingOnline>communicationSet",
                            L"communicationSet>goingOnline", L"goingOnline>online", L"online>goingOffline",
                            L"goingOffline>online", L"online>goingOffline", L"goingOffline>communicationSet",
                            L"communicationSet>goingOnline", L"goingOnline>online", L"online>communicationSettimeout"));

    const auto aborted = CXmlDocument::TryFromString(m_events.All().back().arguments.at(1));
    EXPECT_EQ(aborted.Root().NamespaceUri(), L"x-schema:DTMStateSchema.xml");
    // The error is the third child of the transition, behind two others. It has to keep its prefix
    // and its own namespace, because the frame reads it by them.
    const CXmlNode error = aborted.SelectOne(L"/FDT/DtmStateTransition").ChildElements().at(2);
    EXPECT_EQ(error.Name(), L"fdt:CommunicationError");
    EXPECT_EQ(error.NamespaceUri(), kFdtDataTypesNamespace);
}

TEST_F(OnlineState, AContextThatIsNoXmlIsLeftOutOfTheTransition)
{
    m_dtm.SetFdtVersion(FdtVersion::Fdt121);
    Enter({CommunicationSet, GoingOnline});
    m_dtm.SetState(CommunicationSet, false, L"no <XML");

    // The step to GoingOnline and the step back are both reported. The unreadable context is
    // logged and costs only the error element, not the event.
    EXPECT_EQ(m_events.Count(Call::OnStateChanged), 2u);
    EXPECT_TRUE(m_log.Contains(L"Invalid XML"));
}

// The control and the frame are told separately, so a frame that cannot take OnStateChanged does
// not keep the news from the control.
TEST_F(OnlineState, ControlsHearEveryStateAlsoWhenTheFrameDoesNot)
{
    const auto control = OpenControl();
    m_dtm.SetFdtVersion(FdtVersion::Fdt121);
    m_frame->Hide(__uuidof(IDtmEvents2));
    Enter({CommunicationSet, GoingOnline});
    m_dtm.SetState(CommunicationSet, false, kTimeout);
    Enter({Configured});

    // The same target state reads differently with a context: CommunicationSet entered with an
    // error is shown to the control as Aborted.
    EXPECT_THAT(Told(control), ElementsAre(L"<DTMInfo state='CommunicationSet' />", L"<DTMInfo state='GoingOnline' />",
                                           L"<DTMInfo state='Aborted' />", L"<DTMInfo state='Configured' />"));
    // Two failures for four states, since only the steps among the communication states are sent
    // to the frame.
    EXPECT_EQ(Summary(m_log.Errors()), Texts(2, std::wstring(L"Failed!|") + kEFail));
}

// ---- Events ----

struct EventCase
{
    // A plain function pointer, so the lambdas of the table must not capture anything.
    void (*raise)(IDTMNotification&);
    Call call;
    // Written in the order in which the frame receives them, with the flags as text, so that one
    // comparison fits each row.
    Texts arguments;
    std::wstring failure; // empty where the frame's result does not matter
};

// clang-format off
const EventCase kEvents[] = {
    {[](auto& dtm) { dtm.SignalParameterChanged(); },
     Call::OnParameterChanged, {kSystemTag, L""}, L"OnParameterChanged failed!"},
    {[](auto& dtm) { dtm.SignalSaveRequest(); },
     Call::SaveRequest, {kSystemTag}, L"SaveRequest failed!"},
    {[](auto& dtm) { dtm.SignalFunctionChanged(); },
     Call::OnFunctionChanged, {kSystemTag}, L"OnFunctionChanged failed!"},
    {[](auto& dtm) { dtm.SignalFunctionFinished(L"id", true); },
     Call::OnInvokedFunctionFinished, {L"id", kTrue}, L"OnInvokedFunctionFinished failed!"},
    {[](auto& dtm) { dtm.SingalApplicationClosed(L"id"); },
     Call::OnApplicationClosed, {L"id"}, L"OnApplicationClosed failed!"},
    {[](auto& dtm) { dtm.SignalPreparedToRelease(); },
     Call::OnPreparedToRelease, {kSystemTag}, L"OnPreparedToRelease failed!"},
    {[](auto& dtm) { dtm.SignalScanResponse(L"id", kTopologyScan); },
     Call::OnScanResponse, {L"id", kTopologyScan}, L"OnScanResponse failed!"},
    {[](auto& dtm) { dtm.SignalScanResponse(L"id", kHartScan); },
     Call::OnProtocolScanResponse, {L"id", kHartScan}, L"OnScanResponse failed!"},
    {[](auto& dtm) { dtm.SignalError(L"a < b"); },
     Call::OnErrorMessage, {kSystemTag, L"a < b"}, L"OnErrorMessage failed!"},
    {[](auto& dtm) { dtm.SignalOnlineStateChanged(false); },
     Call::OnOnlineStateChanged, {kSystemTag, kFalse}, L"OnOnlineStateChanged failed!"},
    {[](auto& dtm) { dtm.SignalPreparedToReleaseCommunication(); },
     Call::OnPreparedToReleaseCommunication, {kSystemTag}, L"OnPreparedToReleaseCommunication failed!"},
    {[](auto& dtm) { dtm.SignalProgress(L"Scan", 42, true); },
     Call::OnProgress, {kSystemTag, L"Scan", L"42", kTrue}, L"OnProgress failed!"},
    {[](auto& dtm) { dtm.SignalUploadFinished(L"id", false); },
     Call::OnUploadFinished, {L"id", kFalse}, L"OnUploadFinished failed!"},
    {[](auto& dtm) { dtm.SignalDownloadFinished(L"id", false); },
     Call::OnDownloadFinished, {L"id", kFalse}, L"OnDownloadFinished failed!"},
    {[](auto& dtm) { dtm.SignalAuditTrailTransaction(true); },
     Call::OnStartTransaction, {kSystemTag}, L"OnStartTransaction failed!"},
    {[](auto& dtm) { dtm.SignalAuditTrailTransaction(false); },
     Call::OnEndTransaction, {kSystemTag}, L"OnEndTransaction failed!"},
    {[](auto& dtm) { dtm.SignalAuditTrailEvent(L"<FDT/>"); },
     Call::OnAuditTrailEvent, {kSystemTag, L"<FDT/>"}, L""},
    {[](auto& dtm) { dtm.SignalExplorerViewEventA(L"1", L"2"); }, Call::OnExplorerViewEventA, {L"1", L"2"}, L""},
    {[](auto& dtm) { dtm.SignalExplorerViewEventB(L"1", L"2"); }, Call::OnExplorerViewEventB, {L"1", L"2"}, L""},
    {[](auto& dtm) { dtm.SignalExplorerViewEventC(L"1", L"2"); }, Call::OnExplorerViewEventC, {L"1", L"2"}, L""},
};
// clang-format on

TEST_F(DtmInFrame, EveryEventReachesTheFramesThreadFromAWorkerInAnyState)
{
    m_dtm.SetFdtVersion(FdtVersion::Fdt121);
    // Uses the stricter version and the state Destroyed to show that events, unlike gated
    // requests, are not held back by the state.
    m_dtm.SetState(Destroyed, false, {});
    for (const EventCase& event : kEvents) {
        SCOPED_TRACE(event.call);
        m_events.Clear();
        test::RunInOtherApartment([&] { event.raise(m_dtm); });

        // Must stop the test on a mismatch, since the next lines read the first event.
        ASSERT_THAT(m_events.Calls(), ElementsAre(event.call));
        EXPECT_EQ(m_events.All()[0].arguments, event.arguments);
        EXPECT_EQ(m_events.All()[0].threadId, GetCurrentThreadId());
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

// The frame records a call even when it is set to fail it. Exactly one recorded call therefore
// shows that the DTM does not try again.
TEST_F(DtmInFrame, AFailedEventIsLoggedOnceAndNotRepeated)
{
    for (const EventCase& event : kEvents) {
        SCOPED_TRACE(event.call);
        Forget();
        m_frame->Fail(event.call);
        event.raise(m_dtm);

        EXPECT_THAT(m_events.Calls(), ElementsAre(event.call));
        // Rows with an empty failure text expect no error at all, the others exactly one with the
        // HRESULT behind the bar.
        EXPECT_EQ(Summary(m_log.Errors()), event.failure.empty() ? Texts() : Texts{event.failure + L"|" + kEFail});
        EXPECT_THAT(m_log.Errors(), testing::Each(testing::Field(&LogEntry::source, L"Modem")));
    }
}

// Under 1.2 the scan has to be ended for the frame even when its result cannot be delivered, so an
// empty topology document is sent under the same id. Under 1.2.1 the response is dropped.
TEST_F(DtmInFrame, AScanResponseThatTheFrameCannotTakeEndsAnFdt12ScanEmpty)
{
    m_frame->Hide(__uuidof(IScanResponseFrame));
    m_dtm.SignalScanResponse(L"hart", kHartScan);
    m_dtm.SignalScanResponse(L"garbage", L"no <XML");
    m_dtm.SetFdtVersion(FdtVersion::Fdt121);
    m_dtm.SignalScanResponse(L"dropped", kHartScan);

    ASSERT_THAT(m_events.Arguments(Call::OnScanResponse, 0), ElementsAre(L"hart", L"garbage"));
    const CXmlNode root = CXmlDocument::TryFromString(m_events.Arguments(Call::OnScanResponse, 1)[0]).Root();
    EXPECT_EQ(root.NamespaceUri(), L"x-schema:DTMTopologyScanSchema.xml");
    EXPECT_THAT(root.ChildElements(), IsEmpty());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(DtmInFrame, ASuccessfulTransferIsPublishedBeforeTheFrameHearsOfIt)
{
    CPersistenceManager& dataSet = m_dtm.GetPersistenceManager();
    // The lock is taken before Forget runs, so its own call to the frame does not show up among
    // the events compared below.
    ASSERT_TRUE(dataSet.Lock());
    for (const Call finished : {Call::OnUploadFinished, Call::OnDownloadFinished}) {
        const auto signal = finished == Call::OnUploadFinished ? &IDTMNotification::SignalUploadFinished
                                                               : &IDTMNotification::SignalDownloadFinished;
        // Puts both values back to modified for each round, since the successful transfer of the
        // round before has changed them.
        m_dtm.SetDataSetState(DataSetState::ValidModified);
        m_dtm.SetIsModifiedInDevice(true);
        Forget();
        (m_dtm.*signal)(L"id", false);
        EXPECT_TRUE(m_dtm.GetIsModifiedInDevice());

        (m_dtm.*signal)(L"id", true);
        EXPECT_FALSE(m_dtm.GetIsModifiedInDevice());
        EXPECT_EQ(m_dtm.GetDataSetState(), DataSetState::AllDataLoaded);
        // The first call belongs to the failed transfer, which asks for no saving. The successful
        // one sends SaveRequest first and then reports its end, so the frame can store the new
        // data before it acts on the event.
        EXPECT_THAT(m_events.Calls(), ElementsAre(finished, Call::SaveRequest, finished));
    }
}

TEST_F(DtmInFrame, AChangedStatusValueIsAChangeOfTheDataSet)
{
    CPersistenceManager& dataSet = m_dtm.GetPersistenceManager();
    // Publishes, notes whether that made the data set dirty, and then saves. Saving with true
    // resets the mark, so each call answers for the changes since the one before.
    const auto publishedAChange = [&] {
        dataSet.Publish(false, false);
        const bool dirty = dataSet.IsDirty();
        dataSet.Save(frame::ProjectStream().Get(), true);
        return dirty;
    };
    ASSERT_TRUE(publishedAChange());
    // Default is the value that already holds, so nothing changes and the data set stays
    // unmodified.
    m_dtm.SetDataSetState(DataSetState::Default);
    EXPECT_FALSE(publishedAChange());
    m_dtm.SetDataSetState(DataSetState::ValidModified);
    EXPECT_TRUE(publishedAChange());
    m_dtm.SetIsModifiedInDevice(true);
    EXPECT_TRUE(publishedAChange());
}

TEST_F(DtmInFrame, NeitherAnUnprintableFunctionNorABrokenAuditEntryGoesOut)
{
    // The same function 4 is refused here and printed further down. Only the second argument
    // differs, and a refusal is logged as an error without troubling the frame.
    m_dtm.SignalPrint(4, true);
    m_dtm.SignalAuditTrailEvent(L"no <XML");
    EXPECT_THAT(m_events.All(), IsEmpty());
    EXPECT_EQ(m_log.Errors().size(), 2u);

    m_dtm.SignalPrint(4, false);
    ASSERT_THAT(m_events.Arguments(Call::OnPrint, 0), ElementsAre(kSystemTag));
    EXPECT_EQ(frame::AttributeValue(m_events.Arguments(Call::OnPrint, 1)[0], L"functionId"), L"4");
}

// The view is told only if the frame could be. Once the frame hides its interface, the second
// event reaches neither of them, and a control under another name hears nothing in either case.
TEST_F(DtmInFrame, TheExplorerViewHearsAnEventOnlyAfterTheFrame)
{
    const auto explorer = OpenControl(L"MorvaneUI.ExplorerView");
    const auto other = OpenControl();
    m_dtm.SignalExplorerViewEventB(L"first", L"second");
    m_frame->Hide(__uuidof(IExplorerViewFrame));
    m_dtm.SignalExplorerViewEventB(L"first", L"dropped");

    EXPECT_THAT(Told(other), IsEmpty());
    // Only the second text of the event is passed on to the view.
    EXPECT_THAT(Told(explorer), ElementsAre(L"second"));
    EXPECT_EQ(explorer->kinds.at(0), 3);
}

// ---- Requests ----

struct RequestCase
{
    // A false answer does not say whether the frame refused, the call failed or the state forbade
    // it.
    bool (*ask)(CDTMBaseImpl&);
    Call call;
    Texts arguments;
    Texts refusal; // what is logged when the frame says no
    bool gated;    // by the state, for an FDT 1.2.1 frame
};

// clang-format off
const RequestCase kRequests[] = {
    {[](auto& dtm) { return dtm.OpenActiveXRequest(L"<call/>"); },
     Call::OpenActiveXControlRequest, {kSystemTag, L"<call/>"}, {}, true},
    {[](auto& dtm) { return dtm.CloseActiveXRequest(L"id", false); },
     Call::CloseActiveXControlRequest, {L"id"}, {L"IFdtActiveX::CloseActiveXControlRequest failed!|0"}, true},
    {[](auto& dtm) { return dtm.LockDataSet(); },
     Call::LockDataSet, {kSystemTag}, {L"Cannot lock DTM dataset|"}, true},
    {[](auto& dtm) { return dtm.UnlockDataSet(); },
     Call::UnlockDataSet, {kSystemTag}, {L"UnlockDataSet failed!|"}, true},
    {[](auto& dtm) { return dtm.SignalSaveRequest(); },
     Call::SaveRequest, {kSystemTag}, {L"SaveRequest was not accepted!|"}, false},
    {[](auto& dtm) { return dtm.SignalAuditTrailTransaction(true); },
     Call::OnStartTransaction, {kSystemTag}, {L"OnStartTransaction failed!|0"}, false},
};
// clang-format on

TEST_F(DtmInFrame, OnlyVariantTrueGrantsARequest)
{
    for (const RequestCase& request : kRequests) {
        SCOPED_TRACE(request.call);
        Forget();
        // Asked from a worker, so the answer has to travel back across the apartments as well.
        test::RunInOtherApartment([&] { EXPECT_TRUE(request.ask(m_dtm)); });
        ASSERT_THAT(m_events.Calls(), ElementsAre(request.call));
        EXPECT_EQ(m_events.All()[0].arguments, request.arguments);

        m_frame->Refuse(request.call);
        EXPECT_FALSE(request.ask(m_dtm));
        // The flag also selects the log to look at: in this table the gated requests leave
        // warnings and the others errors. A 0 in the details means that the call itself succeeded
        // and only its answer was no.
        EXPECT_EQ(Summary(request.gated ? m_log.Warnings() : m_log.Errors()), request.refusal);

        // VARIANT_TRUE is -1, so an answer of 1 is not taken for a yes although it is not zero.
        m_frame->Answer(request.call, 1);
        EXPECT_FALSE(request.ask(m_dtm));
        m_frame->Fail(request.call);
        EXPECT_FALSE(request.ask(m_dtm));
    }
}

// The state holds requests back only for a 1.2.1 frame. Under 1.2 the six rows are granted, under
// 1.2.1 only the two that are not gated.
TEST_F(DtmInFrame, AZombieAsksAnFdt12FrameButNotAnFdt121One)
{
    m_dtm.SetState(Zombie, false, {});
    for (const RequestCase& request : kRequests) {
        EXPECT_TRUE(request.ask(m_dtm)) << request.call;
    }

    m_dtm.SetFdtVersion(FdtVersion::Fdt121);
    // There has to be a child to find, so that the empty answers below come from the state and not
    // from a missing child.
    m_frame->AddChild();
    Forget();
    for (const RequestCase& request : kRequests) {
        EXPECT_EQ(request.ask(m_dtm), !request.gated) << request.call;
    }
    Texts children;
    m_dtm.GetLinkedDTMs(kSystemTag, kChannelPath, children);
    EXPECT_EQ(m_dtm.UserDialog(L"<dialog/>"), L"");
    EXPECT_FALSE(m_dtm.GetDTMForSystemTag(L"CHILD-1"));
    EXPECT_FALSE(m_dtm.ReleaseDTMForSystemTag(L"CHILD-1"));
    // GetChildren reports the rejection by throwing, while the calls before it swallow it and
    // return something empty.
    EXPECT_EQ(test::ErrorOf([&] { m_dtm.GetChildren(kChannel, children); }), ErrorCode::RejectedByStateMachine);
    // Nothing but the two ungated requests got through to the frame.
    EXPECT_THAT(m_events.Calls(), ElementsAre(Call::SaveRequest, Call::OnStartTransaction));
}

TEST_F(DtmInFrame, ADecoupledCloseReachesTheFrameOnlyThroughItsMessageLoop)
{
    // True means here only that the request was posted. The frame has not yet been asked.
    EXPECT_TRUE(m_dtm.CloseActiveXRequest(L"id", true));
    EXPECT_THAT(m_events.All(), IsEmpty());

    test::PumpPending();
    EXPECT_THAT(m_events.Arguments(Call::CloseActiveXControlRequest, 0), ElementsAre(L"id"));
}

TEST_F(DtmInFrame, AUserDialogGivesTheFramesAnswerOrNothing)
{
    m_frame->SetDialogAnswer(L"<yes/>");
    EXPECT_EQ(m_dtm.UserDialog(L"<dialog/>"), L"<yes/>");
    EXPECT_THAT(m_events.All().at(0).arguments, ElementsAre(kSystemTag, L"<dialog/>"));

    m_frame->Fail(Call::UserDialog);
    EXPECT_EQ(m_dtm.UserDialog(L"<dialog/>"), L"");
    m_frame->Hide(__uuidof(IFdtDialog));
    EXPECT_EQ(m_dtm.UserDialog(L"<dialog/>"), L"");
    // One warning comes from the failed call and one from the missing interface.
    EXPECT_EQ(Summary(m_log.Warnings()), Texts(2, L"UserDialog failed!|"));
}

// ---- Topology ----

TEST_F(DtmInFrame, ChildrenAreCreatedListedAndDeletedBelowTheNamedChannel)
{
    m_frame->AddChild({.systemTag = L"ELSEWHERE"}, L"DTM-1/Other");
    // The tag holds a character that must be escaped in XML, so it has to survive the way through
    // the frame's list unchanged.
    m_frame->AddChild({.systemTag = L"{A&B}"}, kChannelPath);
    const std::wstring created = m_dtm.CreateChild(kChannel, L"<type/>");
    EXPECT_THAT(m_events.All().at(0).arguments, ElementsAre(L"<type/>", kChannelPath));

    // The children are added behind what the list already holds, so a caller can collect from
    // several channels.
    Texts children = {L"before"};
    m_dtm.GetChildren(kChannel, children);
    EXPECT_THAT(children, ElementsAre(L"before", L"{A&B}", created));

    m_dtm.DeleteChild(kChannel, L"{A&B}");
    EXPECT_THAT(m_events.All().back().arguments, ElementsAre(L"{A&B}", kChannelPath));
    Texts linked;
    test::RunInOtherApartment([&] { m_dtm.GetLinkedDTMs(kSystemTag, kChannelPath, linked); });
    EXPECT_THAT(linked, ElementsAre(created));
    // GetChildren and GetLinkedDTMs use the same frame call, and both name the DTM by its system
    // tag.
    EXPECT_EQ(m_events.Arguments(Call::GetChildNodes, 0), Texts(2, kSystemTag));

    // Deleting accepts 1 as a yes, unlike the requests above, which insist on VARIANT_TRUE.
    m_frame->Answer(Call::DeleteChild, 1);
    EXPECT_NO_THROW(m_dtm.DeleteChild(kChannel, created));
}

TEST_F(DtmInFrame, AFailedChangeOfTheTopologySaysWhy)
{
    Texts children;
    const std::pair<std::wstring, std::function<void()>> operations[] = {
        {L"IFdtTopology::GetChildren hr=-2147467259", [&] { m_dtm.GetChildren(kChannel, children); }},
        {L"IFdtTopology::CreateChild hr=0", [&] { m_dtm.CreateChild(kChannel, L"<type/>"); }},
        {L"IFdtTopology::DeleteChild hr=0", [&] { m_dtm.DeleteChild(kChannel, L"CHILD-1"); }},
    };
    // A failed call puts its HRESULT into the message. A refused one shows hr=0, since the call
    // worked and only the answer was no.
    m_frame->Fail(Call::GetChildNodes);
    m_frame->Refuse(Call::CreateChild);
    m_frame->Refuse(Call::DeleteChild);
    for (const auto& [message, operation] : operations) {
        const CBaseException failure = test::FailureOf(operation);
        EXPECT_EQ(failure.GetErrorCode(), ErrorCode::FrameCallFailed);
        EXPECT_EQ(failure.GetMessageText(), message);
    }
    // Unlike GetChildren, this call does not throw when the frame fails. It leaves a warning and
    // an untouched list.
    m_dtm.GetLinkedDTMs(kSystemTag, kChannelPath, children);

    m_dtm.ClearChannels();
    for (const auto& operation : operations) {
        EXPECT_EQ(test::ErrorOf(operation.second), ErrorCode::ChannelNotFound);
    }
    // The channels are still cleared, yet the error is now the missing interface, so the interface
    // is looked for before the channel.
    m_frame->Hide(__uuidof(IFdtTopology));
    for (const auto& operation : operations) {
        EXPECT_EQ(test::ErrorOf(operation.second), ErrorCode::InterfaceNotSupported);
    }
    m_dtm.GetLinkedDTMs(kSystemTag, kChannelPath, children);

    EXPECT_THAT(children, IsEmpty());
    EXPECT_THAT(Summary(m_log.Warnings()), ElementsAre(L"IFdtContainer::GetChildNodes failed!|-2147467259",
                                                       L"Container application does not suppoert IFdtTopology|"));
}

// The protocol ids are compared without regard to case. The second child differs in a single
// digit, 1497 against 1498, and the gateway only supports its protocol and does not require it.
TEST_F(DtmInFrame, AChildIsAskedForItsRequiredProtocolAndAlwaysGivenBack)
{
    const std::wstring hartInLowerCase = L"036d1498-387b-11d4-86e1-00e0987270b9";
    m_frame->AddChild({.systemTag = L"hart"});
    m_frame->AddChild({.systemTag = L"other", .protocol = L"036D1497-387B-11D4-86E1-00E0987270B9"});
    m_frame->AddChild({.systemTag = L"gateway", .communicationType = L"supported"});
    m_frame->AddChild({.systemTag = L"broken"})->SetDocument(L"no <XML");
    m_frame->AddChild({.systemTag = L"silent"})->Fail(Call::GetParameters);

    test::RunInOtherApartment([&] { EXPECT_TRUE(m_dtm.IsProtocolRequired(L"hart", hartInLowerCase)); });
    for (const wchar_t* child : {L"other", L"gateway", L"broken", L"silent", L"unknown"}) {
        EXPECT_FALSE(m_dtm.IsProtocolRequired(child, hartInLowerCase)) << child;
    }

    // The children are borrowed from the frame for the question and must go back even when the
    // document is broken or the call fails.
    EXPECT_EQ(m_frame->ChildrenOnLoan(), 0);
    EXPECT_TRUE(m_log.Contains(L"SystemTag not found!"));
}

TEST_F(DtmInFrame, AChildThatWasNotTakenBackIsReportedByEveryTerminate)
{
    // The count of borrowed children is shared by the instances, so terminating an unrelated one
    // is enough to bring out the warning.
    const auto terminateReportsIt = [&] {
        m_log.Clear();
        CDTMBaseImpl other;
        other.Initialize(&m_hooks, &m_hooks, nullptr, nullptr);
        other.Terminate();
        return m_log.Contains(L"Imbalance between GetDTMForSystemTag and ReleaseDTMForSystemTag detected!");
    };
    m_frame->AddChild();
    ASSERT_TRUE(m_dtm.GetDTMForSystemTag(L"CHILD-1"));
    // When the frame refuses to take the child back, it stays counted as borrowed and the release
    // can be tried again.
    m_frame->Refuse(Call::ReleaseDtmForSystemTag);
    EXPECT_FALSE(m_dtm.ReleaseDTMForSystemTag(L"CHILD-1"));
    EXPECT_TRUE(terminateReportsIt());

    // Really gives the child back, which also keeps the shared count from spilling over into other
    // tests.
    m_frame->Agree(Call::ReleaseDtmForSystemTag);
    EXPECT_TRUE(m_dtm.ReleaseDTMForSystemTag(L"CHILD-1"));
    EXPECT_FALSE(terminateReportsIt());
}

} // namespace
