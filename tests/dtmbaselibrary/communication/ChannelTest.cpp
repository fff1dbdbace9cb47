/*
 * Tests a channel from both sides: the frame calls its COM interfaces, while a fake job handler
 * and a mocked DTM receive what the channel passes on. A request goes from the channel to the job
 * handler, which notes it as text and answers through a flag; parameter and child calls go to
 * hooks of the DTM instead. The fixture brings the DTM to the configured state, and tests that
 * expect requests to be accepted must call SetCommunication first. Refusals are checked by their
 * logged errors, and TakeErrors empties the log between steps.
 */
#include "dtmbaselibrary/communication/IJobHandlerBase.h"
#include "dtmbaselibrary/model/DtmDeviceList.h"
#include "dtmbaselibrary/model/DTMProxy.h"
#include "interfaces/Satellite.h"
#include "platform/com/Variant.h"
#include "tests/support/DtmTest.h"

namespace {

using namespace test;
using namespace testing;
using com::Bstr;
using frame::Ask;
using frame::AskText;
using frame::AttributeValue;
using frame::Call;
using frame::kHartProtocol;

// The tests pass this spelling wherever a protocol id is taken, to show that letter case does not
// matter when it is looked up. The job handler still receives it exactly as the caller wrote it.
constexpr wchar_t kLowerCaseHart[] = L"036d1498-387b-11d4-86e1-00e0987270b9";

// Writes each request down as "name text... channel".
class FakeJobHandler : public IJobHandlerBase
{
public:
    // Leaves no entry in requests, so a call to it cannot disturb the lists the tests compare.
    void AbortAll(bool) override {}
    HRESULT ConnectRequest(IFdtCommunicationEvents* from, BSTR id, BSTR protocol, BSTR text, VARIANT_BOOL* out,
                           long channel) override
    {
        // Kept as a plain pointer without a reference, only to be compared with the client that
        // the test passed in.
        client = from;
        return Take(L"connect", {id, protocol, text}, out, channel);
    }
    HRESULT DisconnectRequest(BSTR id, BSTR text, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"disconnect", {id, text}, out, channel);
    }
    HRESULT TransactionRequest(BSTR id, BSTR text, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"transaction", {id, text}, out, channel);
    }
    HRESULT SubTopologyScanRequest(BSTR id, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"topology", {id}, out, channel);
    }
    HRESULT ScanRequest(BSTR id, BSTR text, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"scan", {id, text}, out, channel);
    }
    HRESULT CancelAction(BSTR id, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"cancel", {id}, out, channel);
    }
    // Abort has no answer flag, so accepts has no effect on it and RequestEverything cannot count
    // it.
    HRESULT Abort(BSTR text, long channel) override { return Take(L"abort", {text}, nullptr, channel); }
    HRESULT _SequenceBegin(BSTR text, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"begin", {text}, out, channel);
    }
    HRESULT _SequenceEnd(BSTR text, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"end", {text}, out, channel);
    }
    HRESULT _SequenceStart(BSTR text, VARIANT_BOOL* out, long channel) override
    {
        return Take(L"start", {text}, out, channel);
    }

    // Sent back as the answer to each request that has a flag. Setting it to false plays a job
    // handler that receives the request and turns it down.
    bool accepts = true;
    std::vector<std::wstring> requests;
    IFdtCommunicationEvents* client = nullptr;

private:
    HRESULT Take(std::wstring request, std::initializer_list<BSTR> texts, VARIANT_BOOL* out, long channel)
    {
        // Adds each text after a blank, in the order given. A transaction with the texts "id" and
        // "text" on channel 7 ends up as "transaction id text 7".
        for (const BSTR text : texts)
            request += L" " + com::ToString(text);
        requests.push_back(request + L" " + std::to_wstring(channel));
        com::Return(out, com::ToVariantBool(accepts));
        return E_UNEXPECTED; // the flag alone counts
    }
};

// The attributes go into the document as they are, so callers must write the fdt: prefix and
// escape special characters themselves. Another id makes a document that does not belong to the
// fixture's channel.
std::wstring ChannelParameters(const std::wstring& attributes, const std::wstring& id = kChannelName)
{
    return L"<FDT xmlns='x-schema:FDTBasicChannelParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
           L"<FDTBasicChannel fdt:id='" +
           id + L"' " + attributes + L"/></FDT>";
}

std::wstring GetParameters(const com::Ptr<IFdtChannel>& channel, const wchar_t* protocol = kHartProtocol)
{
    return AskText(channel, &IFdtChannel::GetChannelParameters, nullptr, Bstr(protocol));
}

bool SetParameters(const com::Ptr<IFdtChannel>& channel, const std::wstring& text,
                   const wchar_t* protocol = kHartProtocol)
{
    return Ask(channel, &IFdtChannel::SetChannelParameters, nullptr, Bstr(protocol), Bstr(text));
}

// The channel of a configured DTM.
class Channel : public DtmTest
{
protected:
    // The job handler and the channel number are set before the frame starts the DTM; the 7 then
    // shows up at the end of every recorded request. Events and log are cleared last, so that the
    // tests count only what they cause themselves.
    Channel()
    {
        m_dtm.jobHandler = &m_jobs;
        m_dtm.channelNumber = 7;
        m_frame.StartNew();
        m_frame.Save();
        m_channel = m_frame.Channel();
        m_frame.Events().Clear();
        m_log.Clear();
    }

    // Another channel of the DTM, without id, protocols, job handler or callback.
    com::Ptr<IFdtChannel> MakeBare(ChannelKind kind = ChannelKind::Communication)
    {
        return m_dtm.CreateChannel(kind, m_dtm, nullptr, nullptr, 0);
    }

    // Makes every request that has an answer, and counts those accepted.
    int RequestEverything(const com::Ptr<IFdtChannel>& channel)
    {
        // The channel must be of a kind that has the communication, topology and scan interfaces,
        // as a Communication channel does.
        const auto communication = channel.As<IFdtCommunication>();
        const auto scan = channel.As<IFdtChannelScan>();
        const Bstr id(L"id"), text(L"text");
        // Returns S_OK even where the request is refused, so a refused Abort can be seen only in
        // the log. This is why ten requests give at most nine accepted answers.
        EXPECT_EQ(communication->Abort(text), S_OK);
        // The elements of a braced list are evaluated from left to right. The tests rely on this
        // when they compare requests and errors in a fixed order.
        return std::ranges::count(
            std::initializer_list<bool>{
                Ask(communication, &IFdtCommunication::ConnectRequest, m_client.Get(), id, Bstr(kLowerCaseHart), text),
                Ask(communication, &IFdtCommunication::TransactionRequest, id, text),
                Ask(communication, &IFdtCommunication::DisconnectRequest, id, text),
                Ask(communication, &IFdtCommunication::SequenceBegin, text),
                Ask(communication, &IFdtCommunication::SequenceStart, text),
                Ask(communication, &IFdtCommunication::SequenceEnd, text),
                Ask(channel.As<IFdtChannelSubTopology>(), &IFdtChannelSubTopology::ScanRequest, id),
                Ask(scan, &IFdtChannelScan::ScanRequest, id, text),
                Ask(scan, &IFdtChannelScan::CancelAction, id),
            },
            true);
    }

    // Declared before the host, so the job handler outlives the DTM that holds a pointer to it.
    // The channel comes after the host and is therefore released first.
    FakeJobHandler m_jobs;
    HostedDtm m_host;
    TestDtm& m_dtm = m_host.dtm;
    frame::Frame& m_frame = m_host.frame;
    com::Ptr<IFdtChannel> m_channel;
    com::Ptr<frame::DeviceDtm> m_client = com::Make<frame::DeviceDtm>();
};

TEST_F(Channel, ItsKindDecidesItsInterfaces)
{
    struct Case
    {
        ChannelKind kind;
        bool communicates;
        bool hasChildren;
    };
    // The kinds form steps: a module slot communicates but takes no children, and a process value
    // does neither. All of them have the configuration interface.
    for (const Case c : {Case{ChannelKind::Communication, true, true}, Case{ChannelKind::ModuleSlot, true, false},
                         Case{ChannelKind::ProcessValue, false, false}, Case{ChannelKind::None, false, false}}) {
        SCOPED_TRACE(static_cast<long>(c.kind));
        const auto channel = MakeBare(c.kind);
        // An object with several dispatch interfaces can hand out only one of them as IDispatch.
        // Here it has to be the configuration interface, whatever the kind.
        EXPECT_EQ(channel.As<IDispatch>().Get(), channel.As<IChannelConfiguration>().Get());
        EXPECT_EQ(bool(channel.As<IFdtCommunication>()), c.communicates);
        EXPECT_EQ(bool(channel.As<IFdtFunctionBlockData>()), c.communicates);
        EXPECT_EQ(bool(channel.As<IFdtChannelSubTopology>()), c.hasChildren);
        EXPECT_EQ(bool(channel.As<IFdtChannelSubTopology2>()), c.hasChildren);
        EXPECT_EQ(bool(channel.As<IFdtChannelScan>()), c.hasChildren);
    }
}

TEST_F(Channel, RequestsReachTheJobHandlerOnceTheCommunicationIsSet)
{
    // The DTM is configured but has no communication yet, so the channel itself must refuse and
    // the job handler must see nothing.
    EXPECT_EQ(RequestEverything(m_channel), 0);
    EXPECT_THAT(m_jobs.requests, IsEmpty());
    std::vector<std::wstring> refused;
    // Cuts the state off the logged text and leaves the method name. Without that marker find
    // gives npos, the whole text stays, and the comparison below fails.
    for (const LogEntry& entry : m_log.Errors())
        refused.push_back(entry.details.substr(0, entry.details.find(L" [State:Configured]")));
    EXPECT_THAT(refused, ElementsAre(L"IFdtCommunication::Abort", L"IFdtCommunication::ConnectRequest",
                                     L"IFdtCommunication::TransactionRequest", L"IFdtCommunication::DisconnectRequest",
                                     L"IFdtCommunication::SequenceBegin", L"IFdtCommunication::SequenceStart",
                                     L"IFdtCommunication::SequenceEnd", L"IFdtChannelSubTopology::ScanRequest",
                                     L"IFdtChannelScan::ScanRequest", L"IFdtChannelScan::CancelAction"));
    m_log.Clear();

    // From here on the same ten calls pass through: nine give a positive answer, and Abort is seen
    // only among the recorded requests.
    ASSERT_TRUE(m_frame.SetCommunication());
    EXPECT_EQ(RequestEverything(m_channel), 9);
    EXPECT_THAT(m_jobs.requests,
                ElementsAre(L"abort text 7", L"connect id " + std::wstring(kLowerCaseHart) + L" text 7",
                            L"transaction id text 7", L"disconnect id text 7", L"begin text 7", L"start text 7",
                            L"end text 7", L"topology id 7", L"scan id text 7", L"cancel id 7"));
    EXPECT_EQ(m_jobs.client, static_cast<IFdtCommunicationEvents*>(m_client.Get()));

    // A request that the job handler turns down is an ordinary answer. Like the null result
    // pointer below, it must not be logged as an error.
    m_jobs.accepts = false;
    EXPECT_EQ(RequestEverything(m_channel), 0);
    EXPECT_EQ(m_channel.As<IFdtCommunication>()->TransactionRequest(nullptr, nullptr, nullptr), E_POINTER);
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // A channel without a job handler refuses although the communication is set. It logs ten
    // errors, because Abort logs one too.
    EXPECT_EQ(RequestEverything(MakeBare()), 0);
    EXPECT_THAT(TakeErrors(), AllOf(SizeIs(10), Each(L"Class is not initialized")));
}

TEST_F(Channel, ConnectsOnlyWithAProtocolOfItsList)
{
    ASSERT_TRUE(m_frame.SetCommunication());
    const auto communication = m_channel.As<IFdtCommunication>();
    const auto connect = [&] {
        // The reference and the connect document may be null; the protocol alone decides here.
        return Ask(communication, &IFdtCommunication::ConnectRequest, m_client.Get(), nullptr, Bstr(L"B&'"), nullptr);
    };
    EXPECT_FALSE(connect());
    // The check comes before the job handler, which must not hear of a protocol that is not on the
    // list.
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::ProtocolNotSupported}));
    EXPECT_THAT(m_jobs.requests, IsEmpty());

    // The ampersand and the quote would break the list document if they were written unescaped.
    // Reading the attributes back below shows that they survive, and that the new entry follows
    // the HART one.
    m_channel.As<IChannelConfiguration>()->AddSupportedProtocol(Bstr(L"B&'"), Bstr(L"Bus"));
    EXPECT_TRUE(connect());
    const std::wstring list = AskText(communication, &IFdtCommunication::GetSupportedProtocols);
    EXPECT_THAT(frame::AttributeValues(list, L"busCategory", L"BusCategory"), ElementsAre(kHartProtocol, L"B&'"));
    EXPECT_THAT(frame::AttributeValues(list, L"busCategoryName"), ElementsAre(L"HART", L"Bus"));
    EXPECT_THAT(frame::AttributeValues(list, L"communicationType"), ElementsAre(L"supported", L"supported"));

    Bstr none;
    // The same question gets two answers on an uninitialized channel: the configuration interface
    // reports an error, while the communication interface returns S_OK.
    EXPECT_EQ(MakeBare().As<IChannelConfiguration>()->GetSupportedProtocolsXML(none.Put()),
              ToHResult(ErrorCode::NotInitialized));
    EXPECT_EQ(MakeBare().As<IFdtCommunication>()->GetSupportedProtocols(none.Put()), S_OK);
    EXPECT_STREQ(none.Get(), L"");
}

TEST_F(Channel, OneThatOutlivesItsDtmRefusesEverything)
{
    // Fetched while the DTM is alive. The references held by the test keep the channel object in
    // existence after its DTM has gone, so its methods can still be called.
    const auto functionBlock = m_channel.As<IFdtFunctionBlockData>();
    EXPECT_EQ(AskText(m_channel, &IFdtChannel::GetChannelPath), L"DTM-1/Test Channel");
    EXPECT_THAT(AskText(functionBlock, &IFdtFunctionBlockData::GetFBInstanceData, nullptr),
                HasSubstr(L"x-schema:FDTFailSafeDataSchema.xml"));
    // Both steps are needed: the release has to succeed, and the DTM must really be gone although
    // the test still holds its channel.
    ASSERT_TRUE(m_frame.Release());
    ASSERT_FALSE(m_host.IsAlive());

    EXPECT_EQ(RequestEverything(m_channel), 0);
    EXPECT_EQ(AskText(m_channel, &IFdtChannel::GetChannelPath), L"");
    EXPECT_EQ(AskText(functionBlock, &IFdtFunctionBlockData::GetFBInstanceData, nullptr), L"");
    EXPECT_EQ(AskText(m_channel.As<IChannelConfiguration>(), &IChannelConfiguration::GetChannelTag), L"");
    EXPECT_FALSE(SetParameters(m_channel, ChannelParameters(L"fdt:tag='T'")));
    // The ten requests and the four calls after them.
    EXPECT_THAT(TakeErrors(), AllOf(SizeIs(14), Each(L"Class is not initialized")));
}

TEST_F(Channel, ItsTagTravelsWithTheDataSet)
{
    EXPECT_EQ(AttributeValue(GetParameters(m_channel), L"tag"), L"CHANNEL_TAG");
    // The document carries the ampersand as an entity; the stored tag is the decoded "Loop & 1".
    // Setting it takes the lock on the data set, which must be free again afterwards.
    ASSERT_TRUE(SetParameters(m_channel, ChannelParameters(L"fdt:tag='Loop &amp; 1'")));
    EXPECT_FALSE(m_frame.GetContainer().IsLocked());

    HostedDtm stored;
    // A second DTM starts from the project of the first. The test does not call Save after the
    // change, so accepting the parameters must itself have put the tag into the data set.
    stored.frame.StartStored(m_frame.Project());
    m_log.Clear();
    // Reading is more lenient than writing: a protocol outside the list still gets the full
    // document, with one warning, whereas SetChannelParameters refuses it.
    for (const wchar_t* protocol : {kLowerCaseHart, L"unlisted"}) {
        const std::wstring parameters = GetParameters(stored.frame.Channel(), protocol);
        EXPECT_EQ(AttributeValue(parameters, L"tag"), L"Loop & 1");
        EXPECT_EQ(AttributeValue(parameters, L"id"), kChannelName);
    }
    EXPECT_THAT(m_log.Warnings(), Contains(Field(&LogEntry::details, L"unlisted")).Times(1));

    // The DTM may replace the document. The first answer is handed on unchanged, and the word
    // "Unsupported" makes the call return no text.
    EXPECT_CALL(m_dtm, QueryChannelParameters).WillOnce(Return(L"<Own/>")).WillOnce(Return(L"Unsupported"));
    EXPECT_EQ(GetParameters(m_channel), L"<Own/>");
    EXPECT_EQ(GetParameters(m_channel), L"");
}

TEST_F(Channel, RefusedParametersAreReportedAndChangeNothing)
{
    const std::wstring good = ChannelParameters(L"fdt:tag='NEW'");
    // The call under test is an argument, so it has already run when the checks start. Each round
    // takes the errors and messages out of their stores, which lets the next round expect exactly
    // one again.
    const auto expectRefusal = [&](bool accepted, ErrorCode logged) {
        SCOPED_TRACE(static_cast<int>(logged));
        EXPECT_FALSE(accepted);
        EXPECT_EQ(TakeErrors(), TextsOf({logged}));
        EXPECT_EQ(m_frame.Events().Count(Call::SaveRequest), 0u);
        EXPECT_THAT(TakeErrorMessages(m_frame), ElementsAre(L"Channel parameters not accepted"));
        EXPECT_FALSE(m_frame.GetContainer().IsLocked());
        EXPECT_EQ(AttributeValue(GetParameters(m_channel), L"tag"), L"CHANNEL_TAG");
    };
    expectRefusal(SetParameters(m_channel, L"<FDT"), ErrorCode::InvalidXmlFormat);
    // A slash is also what separates the parts of a channel path, as in "DTM-1/Test Channel".
    expectRefusal(SetParameters(m_channel, ChannelParameters(L"fdt:tag='A/B'")), ErrorCode::InvalidTagCharacter);
    // Well-formed, but the id names another channel. This is reported with the same code as broken
    // XML.
    expectRefusal(SetParameters(m_channel, ChannelParameters(L"fdt:tag='NEW'", L"Other")), ErrorCode::InvalidXmlFormat);
    expectRefusal(SetParameters(m_channel, good, L"unlisted"), ErrorCode::ProtocolNotSupported);
    // WillOnce permits a single matching call. The later attempts pass the same arguments but fail
    // at the lock, so they must not get as far as this hook.
    EXPECT_CALL(m_dtm, ValidateChannelParameters(std::wstring(kChannelName), std::wstring(kHartProtocol), good))
        .WillOnce(Return(false));
    expectRefusal(SetParameters(m_channel, good), ErrorCode::ChannelParametersNotAccepted);
    m_frame.GetContainer().Refuse(Call::LockDataSet);
    expectRefusal(SetParameters(m_channel, good), ErrorCode::CannotLockDataSet);

    // The container would grant the lock again, so the next refusal can come only from the
    // notification that the data set is locked elsewhere.
    m_frame.GetContainer().Agree(Call::LockDataSet);
    m_frame.DtmAs<IFdtEvents>()->OnLockDataSet(nullptr, nullptr);
    EXPECT_FALSE(SetParameters(m_channel, good)) << "somebody else holds the lock";
    EXPECT_EQ(AttributeValue(GetParameters(m_channel), L"tag"), L"CHANNEL_TAG");
}

TEST_F(Channel, OnlyAProcessValueCanBeProtectedAndOnlyTheFrameLiftsThat)
{
    // The two documents use different spellings of an XML boolean, 'true' and '0', and both must
    // be understood.
    const std::wstring assigned =
        ChannelParameters(L"fdt:tag='T' protectedByChannelAssignment='true' frameApplicationTag='FT'");
    const std::wstring unassigned =
        ChannelParameters(L"fdt:tag='T' protectedByChannelAssignment='0' frameApplicationTag=''");
    // A communication channel accepts the document and takes over the tag, but ignores the wish
    // for protection.
    ASSERT_TRUE(SetParameters(m_channel, assigned));
    EXPECT_FALSE(Ask(m_channel.As<IChannelConfiguration>(), &IChannelConfiguration::IsChannelProtected));

    const auto channel = MakeBare(ChannelKind::ProcessValue);
    const auto configuration = channel.As<IChannelConfiguration>();
    // Without an id the channel cannot take parameters at all, whatever the document says.
    EXPECT_EQ(configuration->SetParameterXML(Bstr(unassigned)), ToHResult(ErrorCode::NotInitialized));
    // The first id is final: the second call changes nothing, and the documents below must carry
    // "PV".
    configuration->SetChannelId(Bstr(L"PV"));
    configuration->SetChannelId(Bstr(L"Second id"));
    EXPECT_EQ(AskText(configuration, &IChannelConfiguration::GetChannelId), L"PV");
    configuration->AddSupportedProtocol(Bstr(kHartProtocol), Bstr(L"HART"));
    EXPECT_EQ(configuration->SetParameterXML(Bstr(L"<FDT")), ToHResult(ErrorCode::InvalidXmlFormat));
    EXPECT_EQ(configuration->SetParameterXML(Bstr(unassigned)), S_OK);

    // The frame's interface sets the protection. After that the configuration interface is
    // refused, although it accepted the same document just before.
    ASSERT_TRUE(SetParameters(
        channel,
        ChannelParameters(L"fdt:tag='U' protectedByChannelAssignment='true' frameApplicationTag='FT'", L"PV")));
    EXPECT_EQ(configuration->SetParameterXML(Bstr(unassigned)), ToHResult(ErrorCode::ChannelProtected));
    // Lists all attributes of the element in document order: id, tag, protection, frame tag. The
    // protection was sent as 'true' and comes back as "1".
    EXPECT_THAT(frame::AttributeValues(GetParameters(channel), {}, L"FDTBasicChannel"),
                ElementsAre(L"PV", L"U", L"1", L"FT"));
    EXPECT_EQ(AttributeValue(GetParameters(m_channel), L"tag"), L"T") << "each channel has its own properties";

    // Leaving out the protection attribute lifts the protection, but leaving out the frame tag
    // keeps the old one.
    ASSERT_TRUE(SetParameters(channel, ChannelParameters(L"fdt:tag='U'", L"PV")));
    EXPECT_FALSE(Ask(configuration, &IChannelConfiguration::IsChannelProtected));
    EXPECT_EQ(AttributeValue(GetParameters(channel), L"frameApplicationTag"), L"FT");
}

TEST_F(Channel, TakesAChildThatRequiresOneOfItsProtocols)
{
    struct Case
    {
        const wchar_t* protocol;
        const wchar_t* communicationType;
        bool taken;
    };
    // A child fits if it requires a listed protocol, in either letter case, or does not say how it
    // uses it. One that merely supports the protocol offers it to others and is refused.
    const Case kCases[] = {
        {kHartProtocol, L"required", true},
        {kLowerCaseHart, L"", true},
        {kHartProtocol, L"supported", false},
        {L"another bus", L"required", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::wstring(c.protocol) + c.communicationType);
        const auto isChild = Property(&CDTMProxy::GetSystemTag, L"CHILD-1");
        // The bool becomes the expected number of calls: 1 for a child that is taken, 0 for one
        // that is refused. The last argument of the hook is true for attaching and false for
        // detaching.
        EXPECT_CALL(m_dtm, OnChildrenChanged(std::wstring(kChannelName), isChild, true)).Times(c.taken);
        EXPECT_CALL(m_dtm, OnChildrenChanged(std::wstring(kChannelName), isChild, false)).Times(c.taken);
        const frame::DeviceDescription device{.protocol = c.protocol, .communicationType = c.communicationType};
        EXPECT_EQ(m_frame.AttachChild(com::Make<frame::DeviceDtm>(device)), c.taken);
        if (c.taken)
            EXPECT_TRUE(m_frame.DetachChild(device.systemTag));
        else
            EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::ProtocolNotSupported}));
        // Checks the counts while the trace of this case is still in scope, and removes the
        // expectations before the next case sets its own.
        Mock::VerifyAndClearExpectations(&m_dtm);
    }

    const auto topology = m_channel.As<IFdtChannelSubTopology>();
    EXPECT_FALSE(Ask(topology, &IFdtChannelSubTopology::ValidateAddChild, Bstr(L"unknown")));
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::DtmNotInTopology}));
    // The DTM has the last word in both directions, and the third argument tells adding from
    // removing.
    EXPECT_CALL(m_dtm, ValidateChild(_, _, true)).WillOnce(Return(false));
    EXPECT_CALL(m_dtm, ValidateChild(_, _, false)).WillOnce(Return(false));
    EXPECT_FALSE(m_frame.AttachChild(m_client));
    EXPECT_FALSE(m_frame.DetachChild(L"CHILD-1"));
    // Children borrowed from the container must be given back on every path taken above, including
    // the refused ones.
    EXPECT_EQ(m_frame.GetContainer().ChildrenOnLoan(), 0);
}

TEST_F(Channel, TakesAGatewayThatBothSupportsAndRequiresItsProtocol)
{
    // Puts a 'supported' entry in front of the existing one, so a search that stops at the first
    // entry would refuse this child. The element must be present in the document, since insert
    // throws when find returns npos.
    std::wstring document = m_client->Document();
    document.insert(document.find(L"<fdt:CommunicationTypeEntry"),
                    L"<fdt:CommunicationTypeEntry communicationType='supported'/>");
    m_client->SetDocument(document);
    EXPECT_TRUE(m_frame.AttachChild(m_client));
}

TEST_F(Channel, HandsTheDtmTheAddressesOfItsChildren)
{
    const auto set = [](const com::Ptr<IFdtChannel>& channel, const wchar_t* list) {
        const auto method = &IFdtChannelSubTopology2::SetChildrenAddresses;
        return AskText(channel.As<IFdtChannelSubTopology2>(), method, Bstr(list));
    };
    const wchar_t* list = L"<FDT xmlns='x-schema:DTMDeviceListSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
                          L"<DeviceList><Device fdt:systemTag='CHILD-1'><BusAddress fdt:busAddress='4'/></Device>"
                          L"</DeviceList></FDT>";
    // Expected exactly once, so the malformed list and the one given to the bare channel must be
    // stopped before they reach the DTM.
    EXPECT_CALL(m_dtm, SetChildrenAddresses(std::wstring(kChannelName), Property(&CDtmDeviceList::GetCount, 1u)));
    EXPECT_EQ(AttributeValue(set(m_channel, list), L"busAddress"), L"4");
    EXPECT_EQ(set(m_channel, L"<FDT"), L"");
    EXPECT_EQ(set(MakeBare(), list), L"");
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::InvalidXmlFormat, ErrorCode::NotInitialized}));
}

} // namespace
