/*
 * Feeds damaged variants of a sound document to the methods of the DTM, its channel, its start-up
 * steps and its controls, and checks that a refusal leaves state and wire alone. Spoil derives the
 * variants from a sound document and one deciding attribute; a Method entry supplies both,
 * together with a callback that tells whether a document was taken. Try joins them: it connects
 * the child, takes a snapshot, offers the variants, then the sound document, and at last lets a
 * second device talk over the channel. The connection comes first because several sound documents
 * carry the child's communication reference.
 */
#include "platform/Text.h"
#include "tests/system/AskText.h"
#include "tools/frame/Ask.h"
#include "tools/frame/ControlWindow.h"
#include "tools/frame/Registration.h"

#include <gmock/gmock.h>

// Every FDT method that takes a document is given the same spoiled forms of a document that it accepts.
namespace {

using com::Bstr;
using frame::Ask;
using frame::AskText;
using frame::AttributeValue;
using frame::Call;
using testing::IsEmpty;

// From the gravest to the slightest.
enum class Flaw
{
    // The tests compare these values with each other, so the order of the enumerators is part of
    // the rule. A method whose limit is Absent may take OtherKind, Hollow and BadValue, but must
    // refuse NotXml and Absent.
    NotXml,
    Absent,
    OtherKind, // well-formed, but of no FDT schema
    Hollow,    // the right root without its content
    BadValue,
};

// One damaged document with the name that shows up in a failure's trace and the grade that decides
// whether a method may take it.
struct Spoiled
{
    const char* what;
    Flaw flaw;
    std::optional<std::wstring> text;

    // Keeps a missing document apart from an empty one: no text gives a default Bstr, while an
    // empty text gives a Bstr built from an empty string.
    Bstr ToBstr() const { return text ? Bstr(*text) : Bstr(); }
};

// Function numbers that go into the call documents. Each must be one the DTM offers, since the
// sound call made from it has to be accepted.
constexpr int kSettings = 1;
constexpr int kPrint = 4;
constexpr int kLog = 6;
constexpr int kAbout = 7;

// Sent with a request and then awaited in its response, so both sides must use this same constant.
constexpr wchar_t kInvokeId[] = L"malformed";
constexpr std::size_t kVeryLong = 1'000'000;
// Holds characters with a meaning in XML and in queries. It is escaped before it goes into a
// document, so the document stays well-formed and the text reaches the code behind the parser.
constexpr wchar_t kQueryText[] = L"1'] | //*[\"<&";

// Zero times gives an empty string, which Spoil uses to get a root without children.
std::wstring Repeated(std::wstring_view text, int times)
{
    std::wstring all;
    while (times-- > 0)
        all += text;
    return all;
}

// Gives the first attribute of that name this value, as it stands.
std::wstring WithValue(std::wstring document, const std::wstring& attribute, const std::wstring& value)
{
    // The attribute has to exist after the root's start. In <FDT a='12'> with the value 7, "a=" is
    // found at 5 and its equals sign at 6, so quote is 7; the closing quote is at 10, and the 2
    // characters from 8 on are replaced, giving <FDT a='7'>. Either kind of quote works, because
    // the closing one is searched by the character at the opening. The name matches as an ending
    // too: "id" finds fdt:id.
    const std::size_t quote = document.find(L"=", document.find(attribute + L"=", document.find(L"<FDT"))) + 1;
    return document.replace(quote + 1, document.find(document.at(quote), quote + 1) - quote - 1, value);
}

// The key is an attribute whose value decides what the method does.
std::vector<Spoiled> Spoil(const std::wstring& sound, const std::wstring& key)
{
    using enum Flaw;
    // Drops whatever stands before the root, such as an XML declaration, which may stand at the
    // start of a document and nowhere else. The body can then follow a DOCTYPE or another body.
    const std::wstring body = sound.substr(sound.find(L"<FDT"));
    // Cuts the root's start tag before its end, whether it closes with "/>" or ">", and closes it
    // as an open tag: <FDT a='1'/> becomes <FDT a='1'>. This needs a root whose attribute values
    // contain neither character.
    const std::wstring root = body.substr(0, body.find_first_of(L"/>")) + L">";
    // The depth counts elements below the root: 1 gives the root with a single empty A, 0 the root
    // with nothing in it.
    const auto nested = [&](int depth) {
        return root + Repeated(L"<A>", depth) + Repeated(L"</A>", depth) + L"</FDT>";
    };
    // The numbers are chosen to look right once cut short: 42949672961 is 10 times 2^32 plus 1,
    // 184467440737095516161 is 10 times 2^64 plus 1, and -255 in 8 bits is 1 as well, so a method
    // that truncates would see a plausible 1. Documents with a DOCTYPE are graded NotXml although
    // they are well-formed, which makes each Method refuse them. The embedded zero needs its
    // explicit length of 2, or the string would end before it.
    return {
        {"null", Absent, std::nullopt},
        {"empty", Absent, L""},
        {"cut in the middle", NotXml, sound.substr(0, sound.size() / 2)},
        {"cut at the last bracket", NotXml, sound.substr(0, sound.rfind(L'>'))},
        {"two in one", NotXml, body + body},
        {"plain text", NotXml, L"%s%n{key} ]]>"},
        {"very long plain text", NotXml, std::wstring(kVeryLong, L'x')},
        {"external entity", NotXml, L"<!DOCTYPE FDT [<!ENTITY e SYSTEM 'file:///C:/windows/win.ini'>]>" + body},
        {"entity as the value", NotXml,
         L"<!DOCTYPE FDT [<!ENTITY a '1'><!ENTITY b '&a;&a;'>]>" + WithValue(body, key, L"&b;")},
        {"embedded zero", NotXml, WithValue(sound, key, std::wstring(L"1\0", 2))},
        {"other root", OtherKind, L"<Other><Thing value='1'/></Other>"},
        {"undeclared prefix", OtherKind, L"<x:FDT><x:Thing x:value='1'/></x:FDT>"},
        {"root alone", Hollow, nested(0)},
        {"deep", Hollow, nested(250)},
        {"deeper than any stack", Hollow, nested(100'000)},
        {"number beyond 32 bits", BadValue, WithValue(sound, key, L"42949672961")},
        {"number beyond 64 bits", BadValue, WithValue(sound, key, L"184467440737095516161")},
        {"negative number", BadValue, WithValue(sound, key, L"-255")},
        {"quotes and a query", BadValue, WithValue(sound, key, EscapeXml(kQueryText))},
        {"very long value", BadValue, WithValue(sound, key, std::wstring(kVeryLong, L'9'))},
    };
}

// One row of a test table, so that methods with different signatures can go through the same loop.
struct Method
{
    const char* name;
    Flaw slightestRefused; // it may take a document whose flaw is slighter, but must come to no harm
    // Must occur in the sound document, because WithValue looks it up there.
    std::wstring key;
    // A function and not a string, because some documents depend on a state that exists only
    // later, such as the reference the child gets when it connects.
    std::function<std::wstring()> sound;
    // True means that the method accepted the document. How that is recognised differs: by the
    // result, by a text that is not empty, or by what the method left behind.
    std::function<bool(BSTR)> takes;
};

// The content goes in as it stands, so callers escape their values themselves. The schema is named
// by its stem: DTMItemList becomes x-schema:DTMItemListSchema.xml.
std::wstring Document(const std::wstring& schema, const std::wstring& content)
{
    return L"<FDT xmlns='x-schema:" + schema + L"Schema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>" + content +
           L"</FDT>";
}

std::wstring TagItem(const std::wstring& tag)
{
    return Document(L"DTMItemList", L"<DtmItemList><DtmItem fdt:id='1'><fdt:Variant><fdt:StringData string='" +
                                        EscapeXml(tag) + L"'/></fdt:Variant></DtmItem></DtmItemList>");
}

// Shares one bound DTM and one child per test. GoogleTest builds a new fixture for each test, so a
// state left by one test does not reach the next.
class MalformedDocumentsTest : public test::ProductTest
{
protected:
    // Runs once before the first test of the suite.
    static void SetUpTestSuite()
    {
        for (const wchar_t* server : {L"Quelview.dll", L"Quelwidget.dll", L"Quellog.dll"})
            frame::RegisterServer(server);
    }

    void SetUp() override
    {
        dtm = &BoundDtm();
        dtm->GetContainer().AddChild(child);
    }

    // What a refused document must leave as it was.
    auto Snapshot() const
    {
        // Saved in a statement of its own, so that it comes before the queries below; the order in
        // which the arguments of one call are evaluated is not fixed.
        const frame::Bytes dataSet = dtm->Save();
        return std::tuple(dataSet, dtm->GetParameters(), ChannelParameters(), child->Document(),
                          dtm->GetContainer().IsLocked());
    }

    std::wstring ChannelParameters() const
    {
        return AskText(dtm->Channel(), &IFdtChannel::GetChannelParameters, Bstr(L"FDT"), Bstr(frame::kHartProtocol));
    }

    com::Ptr<IFdtCommunication> Channel() const { return dtm->ChannelAs<IFdtCommunication>(); }

    // Uses a device of its own, because the child's connection may have been ended by the document
    // just accepted. The echo has to bring back the byte that was sent.
    void ExpectToWork() const
    {
        const auto other = com::Make<frame::DeviceDtm>();
        other->Connect(*Channel());
        const auto answer = other->Exchange(*Channel(), loop::Device::kEchoCommand, L"0A");
        EXPECT_EQ(AttributeValue(answer.value(), L"byteArray"), L"0A");
        other->Disconnect(*Channel());
    }

    // Each call connects the child anew, so a method that ended the connection does not spoil the
    // one after it.
    void Try(const Method& method)
    {
        SCOPED_TRACE(method.name);
        child->Connect(*Channel());
        const std::wstring sound = method.sound();
        // Taken after connecting and after building the sound document, so that neither counts as
        // a change.
        const auto before = Snapshot();

        for (const Spoiled& spoiled : Spoil(sound, method.key)) {
            SCOPED_TRACE(spoiled.what);
            // Leaves the exchanges of this one document for the check below.
            line.ForgetExchanges();
            // Acceptance is measured against the method's limit, refusal against the wire, which
            // must have stayed silent. The snapshot must match in both cases, so even a document
            // that may be taken must not change anything.
            if (method.takes(spoiled.ToBstr()))
                EXPECT_GT(spoiled.flaw, method.slightestRefused) << "It was accepted";
            else
                EXPECT_THAT(line.Exchanges(), IsEmpty());
            EXPECT_TRUE(Snapshot() == before) << "It changed the data set";
        }

        // Comes last, since it may really change parameters or disconnect. It also shows that the
        // refusals above were due to the documents and not to a method that refuses everything.
        EXPECT_TRUE(method.takes(Bstr(sound))) << "The sound document was refused";
        ExpectToWork();
    }

    // For methods that return a text: an empty answer counts as a refusal.
    template <class Interface, class Function>
    std::function<bool(BSTR)> AnswersText(Function Interface::*function) const
    {
        return [=, this](BSTR document) { return !AskText(dtm->DtmAs<Interface>(), function, document).empty(); };
    }

    // For item access, where the verdict stands inside the answer, as an error description of
    // invalidValue.
    template <class Function>
    std::function<bool(BSTR)> AnswersItem(Function function) const
    {
        return [=, this](BSTR document) {
            const std::wstring item = AskText(dtm->DtmAs<IDtmSingleInstanceDataAccess>(), function, document);
            return AttributeValue(item, L"itemErrorDescription") != L"invalidValue";
        };
    }

    // The answer is awaited, so that what the request sent is on the wire.
    template <class Function, class... Arguments>
    bool Request(Function function, const Arguments&... arguments) const
    {
        // The invoke id is the same for all requests, so an old response left in the list could be
        // mistaken for the one awaited.
        child->Events().Clear();
        const bool taken = Ask(Channel(), function, arguments...);
        EXPECT_TRUE(!taken || child->AwaitResponse(kInvokeId));
        return taken;
    }

    // A scan can be refused twice over: at once by the call, or later by a response whose state is
    // error. Both count as refused.
    bool Scan(BSTR request) const
    {
        dtm->Events().Clear();
        if (!Ask(Channel().As<IFdtChannelScan>(), &IFdtChannelScan::ScanRequest, Bstr(kInvokeId), request))
            return false;
        // Either kind of response ends the wait, because a request without addresses is answered
        // differently from one with a range.
        const auto answer = dtm->Events().WaitFor([](const frame::Event& event) {
            return event.call == Call::OnScanResponse || event.call == Call::OnProtocolScanResponse;
        });
        return AttributeValue(answer.value().arguments[1], L"resultState") != L"error";
    }

    test::ProductDtm* dtm = nullptr;
    const com::Ptr<frame::DeviceDtm> child = com::Make<frame::DeviceDtm>();
};

TEST_F(MalformedDocumentsTest, TheDtmRefusesThem)
{
    using enum Flaw;
    // The number is copied into the inner function, which runs long after callOf has returned.
    const auto callOf = [](int function) { return [=] { return frame::FunctionCallDocument(function); }; };
    // All rows work on the same DTM, and each row's sound document stays in effect for the next.
    // GetFunctions may take a hollow root or a bad value, so its limit is OtherKind. SetParameters
    // is spoiled in its namespace and not in its tag, because any text is a valid tag.
    const Method methods[] = {
        {"GetFunctions", OtherKind, L"operationPhase", [] { return frame::OperationPhaseDocument(); },
         AnswersText(&IDtm::GetFunctions)},
        {"InvokeFunctionRequest", BadValue, L"functionId", callOf(kPrint),
         [&](BSTR call) { return Ask(dtm->Dtm(), &IDtm::InvokeFunctionRequest, Bstr(kInvokeId), call); }},
        {"GetDocumentation", BadValue, L"functionId", callOf(kPrint),
         AnswersText(&IDtmDocumentation::GetDocumentation)},
        {"GetActiveXGuid", BadValue, L"functionId", callOf(kSettings),
         AnswersText(&IDtmActiveXInformation::GetActiveXGuid)},
        {"GetActiveXProgId", BadValue, L"functionId", callOf(kSettings),
         AnswersText(&IDtmActiveXInformation::GetActiveXProgId)},
        {"GetDeviceIdentificationInformation", BadValue, L"busCategory", [&] { return dtm->GetInformation(); },
         [&](BSTR type) {
             return !AskText(dtm->DtmAs<IDtmInformation2>(), &IDtmInformation2::GetDeviceIdentificationInformation,
                             type, Bstr(frame::kHartProtocol))
                         .empty();
         }},
        {"Read", BadValue, L"id",
         [] {
             return Document(L"DTMItemList",
                             L"<DtmItemSelectionList><DtmItemSelection fdt:id='1'/></DtmItemSelectionList>");
         },
         AnswersItem(&IDtmSingleInstanceDataAccess::Read)},
        {"Write", BadValue, L"id", [] { return TagItem(L"New"); }, AnswersItem(&IDtmSingleInstanceDataAccess::Write)},
        {"SetParameters", BadValue, L"xmlns", [&] { return WithValue(dtm->GetParameters(), L"tag", L"Newer"); },
         [&](BSTR parameters) {
             return Ask(dtm->DtmAs<IDtmParameter>(), &IDtmParameter::SetParameters, Bstr(L"FDT"), parameters);
         }},
    };
    for (const Method& method : methods)
        Try(method);
}

TEST_F(MalformedDocumentsTest, TheChannelRefusesThem)
{
    using enum Flaw;
    const Bstr invokeId(kInvokeId);
    const Bstr hart(frame::kHartProtocol);
    // Reads the reference when called, which is after Try has connected the child.
    const auto exchange = [&] { return frame::DataExchangeRequestDocument(child->Reference(), 1, L"00"); };
    const auto disconnect = [&] { return frame::DisconnectRequestDocument(child->Reference()); };
    const auto transact = [&](BSTR request) {
        return Request(&IFdtCommunication::TransactionRequest, invokeId, request);
    };
    const Method methods[] = {
        {"ConnectRequest", BadValue, L"shortAddress", [] { return frame::ConnectRequestDocument(1); },
         [&](BSTR request) {
             return Request(&IFdtCommunication::ConnectRequest, child.Get(), invokeId, hart, request);
         }},
        {"TransactionRequest, command", BadValue, L"commandNumber", exchange, transact},
        {"TransactionRequest, data", BadValue, L"byteArray", exchange, transact},
        {"TransactionRequest, reference", BadValue, L"communicationReference", exchange, transact},
        {"DisconnectRequest", BadValue, L"communicationReference", disconnect,
         [&](BSTR request) { return Request(&IFdtCommunication::DisconnectRequest, invokeId, request); }},
        {"Abort", BadValue, L"communicationReference", disconnect,
         [&](BSTR request) {
             // Abort reports no refusal, so its effect is probed: if the child's reference still
             // serves for an unsubscribe request, the connection stands and the document was not
             // taken. The probe must not cause an exchange itself, as Try expects none after a
             // refusal.
             com::Check(Channel()->Abort(request));
             return !transact(Bstr(frame::UnsubscribeRequestDocument(child->Reference())));
         }},
        // A request that names no addresses asks for the topology.
        {"ScanRequest", NotXml, L"busAddressEnd", [] { return frame::ScanRequestDocument(1, 1); },
         [&](BSTR request) { return Scan(request); }},
        {"SetChannelParameters", BadValue, L":id", [&] { return ChannelParameters(); },
         [&](BSTR parameters) {
             return Ask(dtm->Channel(), &IFdtChannel::SetChannelParameters, Bstr(L"FDT"), hart, parameters);
         }},
        // The list comes back whatever has become of its devices.
        {"SetChildrenAddresses", Absent, L"busAddress",
         [&] {
             return Document(L"DTMDeviceList", L"<DeviceList><Device fdt:systemTag='" + child->SystemTag() +
                                                   L"'><BusAddress fdt:busAddress='2'/></Device></DeviceList>");
         },
         [&](BSTR list) {
             return !AskText(Channel().As<IFdtChannelSubTopology2>(), &IFdtChannelSubTopology2::SetChildrenAddresses,
                             list)
                         .empty();
         }},
    };
    for (const Method& method : methods)
        Try(method);
    // The answer to SetChildrenAddresses does not tell whether an address was set, so the effect
    // of the sound list is checked here.
    EXPECT_EQ(child->Address(), L"2");
}

// These methods give the same answer whatever the document is: the sequence calls refuse, and the
// parameter notification returns S_OK.
TEST_F(MalformedDocumentsTest, MethodsThatReadNoDocumentComeToNoHarm)
{
    const auto before = Snapshot();
    for (const Spoiled& spoiled : Spoil(dtm->GetParameters(), L"tag")) {
        SCOPED_TRACE(spoiled.what);
        const Bstr document = spoiled.ToBstr();
        for (const auto sequence :
             {&IFdtCommunication::SequenceBegin, &IFdtCommunication::SequenceStart, &IFdtCommunication::SequenceEnd})
            EXPECT_FALSE(Ask(Channel(), sequence, document));
        EXPECT_EQ(dtm->DtmAs<IFdtEvents>()->OnParameterChanged(Bstr(child->SystemTag()), document), S_OK);
    }
    EXPECT_TRUE(Snapshot() == before);
    // No exchanges are forgotten in the loop, so this one check covers all the documents.
    EXPECT_THAT(line.Exchanges(), IsEmpty());
}

TEST_F(MalformedDocumentsTest, AnyTextCanBeTheTag)
{
    for (const std::wstring& tag : {std::wstring(kQueryText), std::wstring(kVeryLong, L'9')}) {
        ASSERT_TRUE(dtm->SetParameters(WithValue(dtm->GetParameters(), L"tag", EscapeXml(tag))));
        // The tag was escaped for the document and must be stored unescaped. Comparing inside
        // EXPECT_TRUE keeps a million characters out of a failure message.
        EXPECT_TRUE(test::TagOf(StoredDtm(dtm->Save())) == tag);
    }
}

TEST_F(MalformedDocumentsTest, AStartUpThatRefusedOneCanGoOn)
{
    using enum Flaw;
    // Changed by startUpTo; the steps capture it by reference and so act on the newest DTM.
    frame::Frame* starting = nullptr;
    // Listed in the order in which a start-up performs them, which both loops over the steps rely
    // on.
    const Method steps[] = {
        {"Environment2", BadValue, L"major", [] { return frame::VersionDocument(frame::Version::Fdt121); },
         [&](BSTR version) {
             return Ask(starting->DtmAs<IDtm2>(), &IDtm2::Environment2, Bstr(starting->Options().systemTag),
                        &starting->GetContainer(), version);
         }},
        {"InitNew", BadValue, L"xmlns:fdt", [&] { return dtm->GetInformation(); },
         [&](BSTR type) { return Ask(starting->Dtm(), &IDtm::InitNew, type); }},
        {"Config", OtherKind, L"userLevel", [] { return frame::UserInformationDocument(L"maintenance"); },
         [&](BSTR user) { return Ask(starting->Dtm(), &IDtm::Config, user); }},
    };
    // Brings a new DTM to the point just before the given step, which must be an element of steps,
    // as its address ends the loop. For Config it runs Environment2 and InitNew; for Environment2
    // it runs none.
    const auto startUpTo = [&](const Method& next) {
        starting = &CreateDtm();
        starting->CreateDataSet();
        for (const Method* step = steps; step != &next; ++step)
            ASSERT_TRUE(step->takes(Bstr(step->sound())));
    };

    // The data set of a DTM that met no spoiled document, as the measure for the others.
    const frame::Bytes undisturbed = NewDtm().Save();
    for (const Method& step : steps) {
        SCOPED_TRACE(step.name);
        startUpTo(step);
        for (const Spoiled& spoiled : Spoil(step.sound(), step.key)) {
            if (step.takes(spoiled.ToBstr())) {
                EXPECT_GT(spoiled.flaw, step.slightestRefused) << spoiled.what << " was accepted";
                // An accepted document completes the step, so the next one needs a DTM that still
                // has it ahead.
                startUpTo(step);
            }
        }
        // Starts with the step under test, this time with its sound document, on the DTM that has
        // just refused the spoiled ones.
        for (const Method* rest = &step; rest != std::end(steps); ++rest)
            ASSERT_TRUE(rest->takes(Bstr(rest->sound())));
        EXPECT_EQ(starting->Save(), undisturbed);
    }
}

// All look for the name of the schema. Only the control that serves several functions reads the call.
TEST_F(MalformedDocumentsTest, TheControlsRefuseWhatIsNoFunctionCall)
{
    const auto before = Snapshot();
    const std::wstring functions = dtm->GetFunctions();
    for (const int function : {kSettings, kLog, kAbout}) {
        const std::wstring sound = frame::FunctionCallDocument(function);
        const std::wstring progId = test::AskText(*dtm, &IDtmActiveXInformation::GetActiveXProgId, sound);
        // Each call gets a window and control of its own, gone again on return. If Open throws,
        // the assignment is not reached and the result stays false.
        const auto opens = [&](const std::wstring& call) {
            frame::ControlWindow window(function, kInvokeId, progId);
            bool opened = false;
            com::Guard([&] { opened = window.Open({}, call, dtm->Dtm().Get()); });
            return opened;
        };

        for (const Spoiled& spoiled : Spoil(sound, L"functionId")) {
            SCOPED_TRACE(testing::Message() << "function " << function << ", " << spoiled.what);
            // A missing text and an empty one are the same case here.
            const std::wstring call = spoiled.text.value_or(L"");
            if (opens(call)) {
                // A damaged call may open a control if it still contains the schema's name. "two
                // in one" does, so the log and about controls may open with it, while the settings
                // control has to parse the call and refuse it.
                EXPECT_NE(call.find(L"x-schema:DTMFunctionCallSchema.xml"), call.npos);
                EXPECT_FALSE(function == kSettings && spoiled.flaw == Flaw::NotXml);
            }
            // By now the window is gone, so the list of functions must be back to what it was with
            // no control open.
            EXPECT_EQ(dtm->GetFunctions(), functions) << "The DTM takes a control for open";
        }
        EXPECT_TRUE(opens(sound));
    }
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_THAT(line.Exchanges(), IsEmpty());
    ExpectToWork();
}

} // namespace
