/*
 * Runs a job handler through connects, transactions, disconnects, scans and aborts, and checks the
 * answers, their order and the logged errors. A request goes in through one of the handler's
 * request methods, a factory of Handler makes a job of it, and the job's DoExecute obeys the word
 * it carries. Answers come back as events in the client's log, or for scans as calls to the
 * notification mock. Jobs run on another thread than the test, so a test holds one job at the
 * gate, queues more behind it, then opens the gate and waits for a last connect before it looks at
 * the results.
 */
#include "dtmbaselibrary/communication/JobConnectBase.h"
#include "dtmbaselibrary/communication/JobDisconnectBase.h"
#include "dtmbaselibrary/communication/JobHandlerBase.h"
#include "dtmbaselibrary/communication/JobScanBase.h"
#include "dtmbaselibrary/communication/JobTransactionBase.h"
#include "dtmbaselibrary/foundation/Event.h"
#include "platform/com/Bstr.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/XmlOutline.h"
#include "tools/frame/DeviceDtm.h"
#include "tools/frame/Registration.h"

// The protocol-neutral half of the communication, driven by a protocol whose requests are plain words.
namespace {

using frame::Call;
using testing::ElementsAre;
using testing::IsEmpty;

// "hold" waits at this gate, so that a test can fill the queue behind it.
struct Gate
{
    // Manual reset keeps the event set once a job has arrived, so a test may look late and still
    // see it. It also means that only the first hold of each handler can be awaited.
    Threading::CEvent reached{Threading::CEvent::kManualReset};
    // Stays open once set. A later "hold" passes straight through, and opening it again in the
    // destructor changes nothing.
    Threading::CEvent open{Threading::CEvent::kManualReset};
};

void Obey(const std::wstring& word, Gate& gate)
{
    // Reports its arrival before it waits, so the test knows that the job is running and not
    // merely queued.
    if (word == L"hold") {
        gate.reached.Set();
        WaitForSingleObject(gate.open.GetHandle(), INFINITE);
    }
    // The two failures are treated differently. A standard exception is logged and answered with a
    // generated error document, while the text of a CBaseException becomes the answer as it
    // stands, without a log entry.
    if (word == L"throw")
        throw std::runtime_error("broken");
    if (word == L"own error")
        throw CBaseException({}, ErrorCode::FdtCommunicationError, L"<own/>");
}

class ConnectJob final : public CJobConnectBase
{
public:
    ConnectJob(IJobEnvironment& environment, Gate& gate, std::wstring word)
        : CJobConnectBase(environment), m_gate(gate), m_word(std::move(word))
    {}
    using CJobConnectBase::InitializeBase;

private:
    // The word is obeyed first, so a word that throws leaves no result set. On success the answer
    // is the connection id itself, which the tests then use as the communication reference.
    void DoExecute(SchemaVersion&) override
    {
        Obey(m_word, m_gate);
        SetResult(true, Connection().GetConnectionId());
    }

    Gate& m_gate;
    const std::wstring m_word;
};

// The request is "reference/word", and the answer the word.
template <class Base>
class WordJob final : public Base
{
public:
    // Splits at the first slash: "7/bye" gives the reference "7" and the word "bye". Without a
    // slash, find returns npos, and npos + 1 wraps to 0, so the whole request serves as both word
    // and reference.
    WordJob(IJobEnvironment& environment, Gate& gate, const std::wstring& invokeId, const std::wstring& request)
        : Base(environment), m_gate(gate), m_word(request.substr(request.find(L'/') + 1))
    {
        // The base depends on the template parameter, so its members are found only through
        // this->.
        this->InitializeBase(invokeId, request.substr(0, request.find(L'/')));
    }

private:
    // "ending" and "abort" end the connection as a failed exchange does, "ending" without the abort that follows.
    void DoExecute(IConnection& connection) override
    {
        Obey(m_word, m_gate);
        if (m_word == L"ending" || m_word == L"abort")
            connection.MarkEnding();
        // The response is set before the abort is asked for, yet still inside the running job. The
        // handler has to deliver this answer first and the abort after it.
        this->SetResponse(m_word);
        if (m_word == L"abort")
            this->Environment().AbortConnection(this->Reference());
    }

    Gate& m_gate;
    const std::wstring m_word;
};

// The invoke id is the word, and the answer tells what was read from the request.
class ScanJob final : public CJobScanBase
{
public:
    // The request has to be real XML here and leaves no room for a command, which is why the
    // invoke id carries the word.
    ScanJob(IJobEnvironment& environment, IDTMNotification& notification, Gate& gate, const std::wstring& word,
            const std::wstring& request)
        : CJobScanBase(environment, &notification), m_gate(gate), m_word(word)
    {
        InitializeBase(word, request, true);
    }

private:
    void DoExecute() override
    {
        Obey(m_word, m_gate);
        // Writes the mode as a number, then the bus category, then each range after a blank. Mode
        // 3 without a category and with the ranges 1 to 2 and 7 to nothing reads "3 1-2 7-".
        std::wstring read = std::to_wstring(static_cast<int>(GetScanMode())) + GetBusCategory();
        for (const AddressRange& range : GetAddressRanges())
            read += L' ' + range.begin + L'-' + range.end;
        SetResponse(read);
    }

    Gate& m_gate;
    const std::wstring m_word;
};

class Handler final : public CJobHandlerBase
{
public:
    Handler(IDTMStatus& owner, IDTMNotification& notification)
        : CJobHandlerBase(owner, true), m_notification(notification)
    {
        // The gate and the notification are already initialized here, and the class is final, so
        // the handler starts with its factories in place.
        Start();
    }
    ~Handler() override
    {
        // The gate must open before Stop, because a job held there waits without a time limit.
        // Both happen in this destructor, while the gate and the factories that the jobs rely on
        // still exist.
        gate.open.Set();
        Stop();
    }
    using CJobHandlerBase::RefuseRequests;

    Gate gate;

private:
    Counted<IJob> CreateConnectJob(IFdtCommunicationEvents* events, const std::wstring& invokeId,
                                   const std::wstring& request, const std::wstring&, long) override
    {
        const auto job = MakeCounted<ConnectJob>(*this, gate, request);
        job->InitializeBase(invokeId, events);
        return job;
    }
    Counted<IJob> CreateDisconnectJob(const std::wstring& invokeId, const std::wstring& request, long) override
    {
        return MakeCounted<WordJob<CJobDisconnectBase>>(*this, gate, invokeId, request);
    }
    Counted<IJob> CreateTransactionJob(const std::wstring& invokeId, const std::wstring& request, long) override
    {
        return MakeCounted<WordJob<CJobTransactionBase>>(*this, gate, invokeId, request);
    }
    Counted<IJob> CreateScanJob(const std::wstring& invokeId, const std::wstring& request, long) override
    {
        return MakeCounted<ScanJob>(*this, m_notification, gate, invokeId, request);
    }

    IDTMNotification& m_notification;
};

class JobHandlerTest : public testing::Test
{
protected:
    JobHandlerTest()
    {
        frame::RegisterFdtTypeLibrary();
        // This tag turns up again as the source of log entries and in the generated error
        // document.
        ON_CALL(m_status, GetTag).WillByDefault(testing::Return(L"MODEM-1"));
    }

    // Serves the methods that take an invoke id, a request, a flag and a number. A refusal shows
    // in the flag and not in the HRESULT, which is S_OK either way.
    template <class Method>
    bool Ask(Method method, const std::wstring& request, const std::wstring& invokeId = L"id")
    {
        VARIANT_BOOL taken = VARIANT_FALSE;
        EXPECT_EQ((m_handler.*method)(com::Bstr(invokeId), com::Bstr(request), &taken, 0), S_OK);
        return taken == VARIANT_TRUE;
    }

    bool RequestConnect(const std::wstring& word)
    {
        VARIANT_BOOL taken = VARIANT_FALSE;
        m_handler.ConnectRequest(m_client.Get(), com::Bstr(L"id"), nullptr, com::Bstr(word), &taken, 0);
        return taken == VARIANT_TRUE;
    }

    std::wstring Connect(const std::wstring& word = {})
    {
        // The count is taken before the request, so that an earlier answer can't be mistaken for
        // this one: after two connects it waits for the third. The returned text is the new
        // reference, or the error text if the connect failed.
        const std::size_t before = Events().Count(Call::OnConnectResponse);
        EXPECT_TRUE(RequestConnect(word));
        return Events().WaitFor(Call::OnConnectResponse, before + 1).value().arguments[1];
    }

    bool Transact(const std::wstring& reference, const std::wstring& word)
    {
        return Ask(&Handler::TransactionRequest, reference + L'/' + word);
    }

    static void AwaitHold(Handler& handler)
    {
        // A timeout of 0 only polls the event. Between polls this thread goes on pumping messages,
        // which a plain wait would prevent.
        ASSERT_TRUE(frame::PumpUntil(
            [&] { return WaitForSingleObject(handler.gate.reached.GetHandle(), 0) == WAIT_OBJECT_0; }));
    }

    // When this returns, the held job occupies the handler, and whatever is requested next queues
    // up behind it.
    void Hold(const std::wstring& reference)
    {
        ASSERT_TRUE(Transact(reference, L"hold"));
        AwaitHold(m_handler);
    }

    // Everything asked before has been dealt with when the answer to this has come.
    void Drain()
    {
        // The gate opens first, or the connect would queue behind a held job that can't finish.
        // Each call leaves one more connection in the handler's list.
        m_handler.gate.open.Set();
        Connect();
    }

    frame::EventLog& Events() { return m_client->Events(); }
    std::vector<std::wstring> Answers() { return Events().Arguments(Call::OnTransactionResponse, 1); }

    LogCapture m_log;
    testing::NiceMock<test::MockDTMStatus> m_status;
    // Strict, so a scan answer or error signal that a test has not announced fails that test.
    testing::StrictMock<test::MockDTMNotification> m_notification;
    com::Ptr<frame::DeviceDtm> m_client = com::Make<frame::DeviceDtm>();
    // Declared last and so destroyed first: the handler stops while the client, the mocks and the
    // log capture are still there.
    Handler m_handler{m_status, m_notification};
};

TEST_F(JobHandlerTest, RefusesWhatItCannotTake)
{
    const std::wstring reference = Connect();
    // Starts as true, so that a false afterwards proves that the method wrote it.
    VARIANT_BOOL taken = VARIANT_TRUE;
    // Without a place for the flag there is no way to report a refusal, so this is an error. With
    // one, null arguments are a quiet refusal.
    EXPECT_EQ(m_handler.TransactionRequest(nullptr, nullptr, nullptr, 0), E_POINTER);
    EXPECT_EQ(m_handler.ConnectRequest(nullptr, nullptr, nullptr, nullptr, &taken, 0), S_OK);
    EXPECT_EQ(taken, VARIANT_FALSE);
    for (const auto sequence : {&Handler::_SequenceBegin, &Handler::_SequenceStart, &Handler::_SequenceEnd}) {
        taken = VARIANT_TRUE;
        EXPECT_EQ((m_handler.*sequence)(nullptr, &taken, 0), S_OK);
        EXPECT_EQ(taken, VARIANT_FALSE);
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());

    // Unlike the refusals above, an unknown reference and an empty invoke id are each logged.
    EXPECT_FALSE(Transact(L"unknown", L"word"));
    EXPECT_FALSE(Ask(&Handler::TransactionRequest, reference + L"/word", L""));
    const auto errors = m_log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].source, L"MODEM-1");
    EXPECT_EQ(errors[0].message, L"Invalid communication reference");
    EXPECT_EQ(errors[1].message, L"Invalid function argument");
}

TEST_F(JobHandlerTest, AFailedJobIsAnsweredWithAnErrorAndTheNextOneRuns)
{
    const std::wstring reference = Connect();
    for (const wchar_t* word : {L"throw", L"own error", L"next"})
        ASSERT_TRUE(Transact(reference, word));
    Drain();

    // The first answer is the generated document and is taken apart below. The last shows that two
    // failures in a row don't stop the handler.
    ASSERT_THAT(Answers(), ElementsAre(testing::_, L"<own/>", L"next"));
    const CXmlNode error = GetXMLLoader().LoadFromString(Answers()[0], false).Root();
    EXPECT_EQ(error.NamespaceUri(), L"x-schema:DTMCommunicationErrorSchema");
    EXPECT_EQ(test::Outline(error), L"FDT(fdt:CommunicationError[communicationError=unknownError tag=MODEM-1])");
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_EQ(m_log.Errors()[0].details, L"broken");
}

TEST_F(JobHandlerTest, OnlyASuccessOpensOrClosesAConnection)
{
    EXPECT_EQ(Connect(L"own error"), L"<own/>");
    const std::wstring reference = Connect();

    ASSERT_TRUE(Ask(&Handler::DisconnectRequest, reference + L"/throw"));
    ASSERT_TRUE(Events().WaitFor(Call::OnDisconnectResponse));
    // The failed disconnect leaves its connection in the list, and the connect that failed earlier
    // has added none.
    EXPECT_THAT(m_handler.GetConnectionList().GetAllConnections(), ElementsAre(reference));

    ASSERT_TRUE(Ask(&Handler::DisconnectRequest, reference + L"/bye"));
    ASSERT_TRUE(Events().WaitFor(Call::OnDisconnectResponse, 2));
    // Read straight after the answer, so the connection must have left the list before the answer
    // goes out.
    EXPECT_EQ(m_handler.GetConnectionList().GetCount(), 0);
}

TEST_F(JobHandlerTest, AJobsAbortComesAfterEveryAnswerAndDropsOnlyItsOwnWaitingRequests)
{
    const std::wstring failing = Connect();
    const std::wstring other = Connect();
    // With this job held, the three requests below are all waiting before the abort happens.
    Hold(failing);
    Transact(failing, L"abort");
    Transact(failing, L"throw");
    Transact(other, L"other");
    Drain();

    EXPECT_THAT(Answers(), ElementsAre(L"hold", L"abort", L"other"));
    // The order is the answers "hold" and "abort", then the abort event, then the answer "other".
    // The "throw" of the failing connection is dropped without an answer.
    EXPECT_THAT(Events().Calls({Call::OnTransactionResponse, Call::OnAbort}),
                ElementsAre(Call::OnTransactionResponse, Call::OnTransactionResponse, Call::OnAbort,
                            Call::OnTransactionResponse));
    EXPECT_THAT(Events().Arguments(Call::OnAbort, 0), ElementsAre(failing));
    EXPECT_THAT(m_log.Errors(), IsEmpty()) << "the request behind the abort was run";
}

TEST_F(JobHandlerTest, AConnectionThatHasBegunToEndTakesNoRequestAndRunsNoneThatWaited)
{
    const std::wstring ending = Connect();
    const std::wstring other = Connect();
    Hold(ending);
    // Marks the connection as ending but asks for no abort, so the mark alone has to keep the
    // following "throw" from running.
    Transact(ending, L"ending");
    Transact(ending, L"throw");
    Transact(other, L"other");
    Drain();

    EXPECT_FALSE(Transact(ending, L"late"));
    EXPECT_FALSE(Ask(&Handler::DisconnectRequest, ending + L"/bye"));
    // The gate is open already. This second round gives a wrongly accepted "late" the time to show
    // up among the answers.
    Drain();
    EXPECT_THAT(Answers(), ElementsAre(L"hold", L"ending", L"other"));
    const auto errors = m_log.Errors();
    // The two refusals above account for both errors. A "throw" that had run would have added a
    // third.
    ASSERT_EQ(errors.size(), 2u) << "the request that waited behind the end was run";
    for (const auto& error : errors)
        EXPECT_EQ(error.message, L"Invalid communication reference");
}

TEST_F(JobHandlerTest, AClientsAbortEndsItsConnectionSilently)
{
    const std::wstring aborted = Connect();
    const std::wstring other = Connect();
    Hold(aborted);
    Transact(aborted, L"dropped");
    Transact(other, L"other");

    // Unreadable text, a missing reference and an empty one all return S_OK and end nothing.
    for (const wchar_t* useless : {L"no XML", L"<FDT/>", L"<A communicationReference=''/>"})
        EXPECT_EQ(m_handler.Abort(com::Bstr(useless), 0), S_OK);
    EXPECT_EQ(m_handler.GetConnectionList().GetCount(), 2);
    // The attribute has a namespace prefix here and is still found. The abort arrives while "hold"
    // is running, and even the answer of that job is suppressed.
    m_handler.Abort(com::Bstr(L"<A xmlns:fftypes='f' fftypes:communicationReference='" + aborted + L"'/>"), 0);
    Drain();

    EXPECT_THAT(Answers(), ElementsAre(L"other"));
    EXPECT_EQ(Events().Count(Call::OnAbort), 0u);
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(JobHandlerTest, AbortAllTellsEachClientWhenAsked)
{
    Connect();
    m_handler.AbortAll(false);
    // The aborts are expected in the order of the reference texts, not of connecting. This
    // overload of minmax returns copies, so the temporary strings may go.
    const auto [first, second] = std::minmax({Connect(), Connect()});
    // Makes the client fail on each abort event. The second one must still be sent, and each
    // failure is logged.
    m_client->Fail(Call::OnAbort);
    m_handler.AbortAll(true);

    EXPECT_THAT(Events().Arguments(Call::OnAbort, 0), ElementsAre(first, second));
    EXPECT_EQ(m_log.Errors().size(), 2u);
    EXPECT_EQ(m_handler.GetConnectionList().GetCount(), 0);
}

TEST_F(JobHandlerTest, StopDropsTransactionsAnswersConnectsAndLetsGoOfTheClient)
{
    const std::wstring reference = Connect();
    Hold(reference);
    Transact(reference, L"dropped");
    // Waits behind the held job along with the transaction. Stopping drops the transaction, but
    // this connect still gets its response, the second one counted below.
    RequestConnect({});
    m_handler.RefuseRequests();
    EXPECT_FALSE(RequestConnect({}));
    m_handler.gate.open.Set();
    m_handler.Stop();

    EXPECT_THAT(Answers(), testing::Not(testing::Contains(L"dropped")));
    EXPECT_EQ(Events().Count(Call::OnConnectResponse), 2u);
    EXPECT_EQ(Events().Count(Call::OnAbort), 0u);
    // Release returns the remaining count. A result of 1 means that only m_client still holds the
    // object and the handler has let go of it.
    m_client->GetUnknown()->AddRef();
    EXPECT_EQ(m_client->GetUnknown()->Release(), 1u);

    // Starting again also lifts the refusal, and the new connection gets a reference different
    // from the old one.
    m_handler.Start();
    EXPECT_NE(Connect(), reference);
}

TEST_F(JobHandlerTest, ReadsTheScanRequest)
{
    // The value of scanMode is case-sensitive, and an unknown one reads as 0 like an empty
    // request. Address ranges turn the 1 of allAddresses into 3, and a range may lack its end.
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"", L"0"},
        {L"<S xmlns:fdt='f' fdt:busCategory='HART' scanMode='allAddresses'/>", L"1HART"},
        {L"<S scanMode='openGUI'/>", L"2"},
        {L"<S scanMode='ALLADDRESSES'/>", L"0"},
        {L"<S scanMode='allAddresses'><BusAddressRange busAddressBegin='1' busAddressEnd='2'/>"
         L"<BusAddressRange busAddressBegin='7'/></S>",
         L"3 1-2 7-"},
    };
    const testing::InSequence inOrder;
    for (const auto& [request, read] : kCases)
        EXPECT_CALL(m_notification, SignalScanResponse(std::wstring(L"id"), std::wstring(read)));
    for (const auto& [request, read] : kCases)
        EXPECT_TRUE(Ask(&Handler::ScanRequest, request));

    // A range without a beginning and broken XML are refused at the request, so no answer follows.
    EXPECT_FALSE(Ask(&Handler::ScanRequest, L"<S><BusAddressRange busAddressEnd='2'/></S>"));
    EXPECT_FALSE(Ask(&Handler::ScanRequest, L"<S"));
    Drain();
}

TEST_F(JobHandlerTest, AFailedScanIsReportedAndAnsweredEmpty)
{
    // A failed scan gives both an error signal and a topology document without content, under the
    // invoke id of the request.
    EXPECT_CALL(m_notification, SignalError(std::wstring(L"Channel scan operation failed")));
    EXPECT_CALL(m_notification,
                SignalScanResponse(
                    std::wstring(L"throw"),
                    std::wstring(L"<?xml version='1.0' ?><TopologyScan xmlns='x-schema:DTMTopologyScanSchema.xml'/>")));
    EXPECT_TRUE(Ask(&Handler::ScanRequest, L"", L"throw"));
    Drain();
}

TEST_F(JobHandlerTest, ACancelHitsOnlyTheRunningScanOfItsOwnHandler)
{
    testing::StrictMock<test::MockDTMNotification> otherNotification;
    // Only this scan is answered, when the destructor of its handler opens the gate. The strict
    // m_notification expects no call, so the cancelled scan must stay silent.
    EXPECT_CALL(otherNotification, SignalScanResponse);
    Handler other(m_status, otherNotification);

    VARIANT_BOOL done = VARIANT_FALSE;
    // Both scans run under the same invoke id, so a cancel that reached beyond its own handler
    // would hit the wrong one too.
    for (Handler* handler : {&m_handler, &other}) {
        handler->SubTopologyScanRequest(com::Bstr(L"hold"), &done, 0);
        AwaitHold(*handler);
    }
    const auto cancel = [&](const wchar_t* invokeId) {
        m_handler.CancelAction(com::Bstr(invokeId), &done, 0);
        return done == VARIANT_TRUE;
    };
    // The invoke id is compared with its case. After the drain the last call fails because that
    // scan is no longer running.
    EXPECT_FALSE(cancel(L"HOLD"));
    EXPECT_TRUE(cancel(L"hold"));
    Drain();
    EXPECT_FALSE(cancel(L"hold"));
}

} // namespace
