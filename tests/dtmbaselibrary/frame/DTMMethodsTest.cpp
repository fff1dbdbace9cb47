/*
 * Drives a test DTM through its COM interfaces from a simulated frame and checks both sides of
 * each exchange: what the call returns, and what the frame records as calls, error messages, lock
 * state and stored project. Every test starts from a data set that is already saved, with the
 * event list and the log empty. Reading errors with TakeErrors or TakeErrorMessages also empties
 * them, so a check covers just what happened since the last one. Tests that need another user
 * level, FDT version or an unstarted DTM create a second HostedDtm beside the one in the fixture.
 */
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/PersistenceManager.h"
#include "dtmbaselibrary/frame/UIManager.h"
#include "dtmbaselibrary/model/Documentation.h"
#include "dtmbaselibrary/model/FunctionManager.h"
#include "interfaces/Satellite.h"
#include "platform/com/Variant.h"
#include "tests/support/DtmTest.h"
#include "tests/support/RefusingXmlLoader.h"

#include <ocidl.h>

namespace {

using namespace test;
using namespace testing;
using com::Bstr;
using frame::Ask;
using frame::AskText;
using frame::AttributeValue;
using frame::Call;

// A configured DTM whose data set is saved.
class DtmMethods : public DtmTest
{
protected:
    DtmMethods() { Start(m_host); }

    // Clearing comes last: calls and log entries from starting and saving would otherwise count in
    // the exact lists that tests compare. The save gives Project() a stored state with the
    // original tag, which later checks compare against.
    void Start(HostedDtm& host)
    {
        host.frame.StartNew();
        host.frame.Save();
        host.frame.Events().Clear();
        m_log.Clear();
    }

    static std::wstring ParametersWithTag(const std::wstring& tag) { return frame::ParameterDocument({.tag = tag}); }

    // Loads the bytes into a separate DTM and asks that one for its tag, so the result shows what
    // was really stored and not what the running instance holds in memory.
    static std::wstring TagStoredIn(const frame::Bytes& project)
    {
        HostedDtm host;
        host.frame.StartStored(project);
        return host.dtm.GetTag();
    }

    // Must stay the first member: the references below are bound in declaration order, and the
    // last one already calls a method of the frame inside it.
    HostedDtm m_host;
    TestDtm& m_dtm = m_host.dtm;
    frame::Frame& m_frame = m_host.frame;
    frame::Container& m_container = m_frame.GetContainer();
};

TEST_F(DtmMethods, ParametersAreStoredUnderTheLockWheneverTheFrameSaves)
{
    const auto persist = m_frame.DtmAs<IPersistStreamInit>();
    ASSERT_TRUE(m_frame.SetParameters(ParametersWithTag(L"{AT-ONCE}")));
    // The save has to fall inside the lock, and the change is announced only after it. A different
    // order fails here even if the same four calls are made.
    EXPECT_THAT(m_frame.Events().Calls(),
                ElementsAre(Call::LockDataSet, Call::SaveRequest, Call::OnParameterChanged, Call::UnlockDataSet));
    // S_FALSE means not dirty. It is a success code too, so the exact value has to be compared.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(TagStoredIn(m_frame.Project()), L"{AT-ONCE}");
    const std::wstring parameters = m_frame.GetParameters();
    EXPECT_EQ(AttributeValue(parameters, L"tag", L"DtmDevice"), L"{AT-ONCE}");
    // The state stays validModified although the data has been stored and IsDirty reports nothing
    // left to save.
    EXPECT_EQ(AttributeValue(parameters, L"dataSetState"), L"validModified");
    EXPECT_EQ(AttributeValue(parameters, L"idref"), kChannelName);

    // When the frame puts off saving, SetParameters still succeeds, but the data stays dirty and
    // the lock stays held until Save() is called below.
    m_frame.SetSaving(frame::Saving::Later);
    ASSERT_TRUE(m_frame.SetParameters(ParametersWithTag(L"LATER")));
    EXPECT_TRUE(m_container.IsLocked());
    EXPECT_EQ(persist->IsDirty(), S_OK);
    // The size is asked for while the change is still unsaved, and has to match the length of the
    // following save exactly, not just be an upper limit.
    ULARGE_INTEGER size{};
    EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
    EXPECT_EQ(m_frame.Save().size(), size.QuadPart);
    EXPECT_FALSE(m_container.IsLocked());
    EXPECT_EQ(TagStoredIn(m_frame.Project()), L"LATER");
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(DtmMethods, ParametersThatAreNotTakenChangeNothing)
{
    const std::wstring good = ParametersWithTag(L"NEW");
    // The frame gets two messages for a refused document, first the cause and then the general
    // refusal. The log gets the cause alone.
    const auto reported = [](ErrorCode code) { return TextsOf({code, ErrorCode::ParameterDocumentNotAccepted}); };

    HostedDtm watched({.userLevel = L"observer"});
    Start(watched);
    EXPECT_FALSE(watched.frame.SetParameters(good));
    EXPECT_EQ(TakeErrorMessages(watched.frame), reported(ErrorCode::PermissionDenied));
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::PermissionDenied}));

    // No text at all, a document cut off inside its root tag, and a well-formed one with a foreign
    // namespace all end in the same error, and none leaves the lock held.
    for (const wchar_t* bad : {L"", L"<FDT", L"<FDT xmlns='x-schema:Other.xml'/>"}) {
        EXPECT_FALSE(m_frame.SetParameters(bad)) << bad;
        EXPECT_EQ(TakeErrorMessages(m_frame), reported(ErrorCode::InvalidXmlFormat));
        EXPECT_THAT(TakeErrors(), SizeIs(1));
        EXPECT_FALSE(m_container.IsLocked());
    }

    // A refused lock is no error to report: the call just returns false, with nothing sent to the
    // frame or written to the log.
    m_container.Refuse(Call::LockDataSet);
    EXPECT_FALSE(m_frame.SetParameters(good));
    EXPECT_THAT(TakeErrorMessages(m_frame), IsEmpty());
    EXPECT_THAT(TakeErrors(), IsEmpty());
    m_container.Agree(Call::LockDataSet);

    // False from the callback means that the document brought nothing new. The lock is still taken
    // and given back, but there is no SaveRequest and no OnParameterChanged between the two.
    EXPECT_CALL(m_dtm, Callback_SetParameterDocument).WillOnce(Return(false));
    EXPECT_TRUE(m_frame.SetParameters(good)) << "a document without news is no error";
    EXPECT_THAT(m_frame.Events().Calls(), ElementsAre(Call::LockDataSet, Call::UnlockDataSet));
    EXPECT_EQ(m_dtm.GetDataSetState(), DataSetState::Default);
    EXPECT_EQ(m_dtm.GetTag(), kDtmTag);
}

TEST_F(DtmMethods, ParametersThatCannotBePublishedAreNotReportedAsTaken)
{
    // A part of the data set that throws when written, so the document itself is acceptable and
    // the failure comes only on publishing.
    struct BrokenPart : CStringObject
    {
        std::wstring WriteToXML() const override { throw std::runtime_error("broken"); }
    } broken;
    m_dtm.GetPersistenceManager()->RegisterPersistence(&broken);

    EXPECT_FALSE(m_frame.SetParameters(ParametersWithTag(L"NEW")));
    EXPECT_THAT(TakeErrorMessages(m_frame), SizeIs(2));
    EXPECT_FALSE(m_dtm.LockPublishUnlockSequence());
    // The exception must not leave the data set locked, whether publishing began with
    // SetParameters or directly.
    EXPECT_FALSE(m_container.IsLocked());
    // The part is a local object registered by its address, and the fixture outlives it. The DTM
    // therefore has to be released before this scope ends.
    m_frame.Release();
}

TEST_F(DtmMethods, NothingIsPublishedWhileTheFrameReportsALockOfSomeoneElse)
{
    const auto events = m_frame.DtmAs<IFdtEvents>();
    m_dtm.tag.SetValue(L"NEW");
    // Only tells the DTM that somebody holds the lock. The container itself stays unlocked, so the
    // refusals below come from the DTM and not from the frame.
    events->OnLockDataSet(nullptr, nullptr);
    EXPECT_FALSE(m_dtm.LockPublishUnlockSequence());
    EXPECT_FALSE(m_frame.SetParameters(ParametersWithTag(L"REFUSED")));
    EXPECT_THAT(TakeErrors(), AllOf(SizeIs(2), Each(L"Publish was called without having a lock!")));
    EXPECT_FALSE(m_container.IsLocked());
    EXPECT_EQ(TagStoredIn(m_frame.Project()), kDtmTag);

    // The answer is false, yet the notice takes effect: the same publish that failed above now
    // succeeds.
    EXPECT_FALSE(Ask(events, &IFdtEvents::OnUnlockDataSet, nullptr, nullptr));
    EXPECT_TRUE(m_dtm.LockPublishUnlockSequence());
    // NEW, set before the foreign lock, is what gets stored. The document with REFUSED left no
    // trace in the data.
    EXPECT_EQ(TagStoredIn(m_frame.Project()), L"NEW");

    // Here the foreign lock arrives while the document is being taken, so a check at the start
    // alone would miss it. The callback accepts the document, and the call still has to return
    // false.
    EXPECT_CALL(m_dtm, Callback_SetParameterDocument).WillOnce([&](auto&) {
        events->OnLockDataSet(nullptr, nullptr);
        return true;
    });
    EXPECT_FALSE(m_frame.SetParameters(ParametersWithTag(L"OVERTAKEN")));

    // An int is thrown, which a handler for std::exception would not catch. It must not cross the
    // COM boundary, and the frame still gets S_OK.
    EXPECT_CALL(m_dtm, Callback_OnChildParameterChanged(std::wstring(L"CHILD-1"))).WillOnce(Throw(1));
    EXPECT_EQ(events->OnChildParameterChanged(Bstr(L"CHILD-1")), S_OK);
}

TEST_F(DtmMethods, AProjectThatIsCutAnywhereIsRefusedAndTheWholeOneStillLoads)
{
    const frame::Bytes project = m_frame.Project();
    // Starts with an empty project and stops short of the complete one, which has to load.
    for (std::size_t length = 0; length < project.size(); length += length < project.size() - 24 ? 97 : 1) {
        HostedDtm host;
        ASSERT_EQ(host.frame.Load({project.begin(), project.begin() + length}), E_FAIL) << length;
        // A failed load leaves the DTM in the state Up, so the same instance can go on to load the
        // whole project and save it again byte for byte.
        EXPECT_EQ(host.dtm.GetState(), DtmState::Up);
        host.frame.StartStored(project);
        EXPECT_EQ(host.frame.Save(), project) << length;
    }
}

TEST_F(DtmMethods, ADocumentIsFilteredOnlyAfterTheFrameSchemasRefusedIt)
{
    // Pairs a request to the frame with a piece of text by which the newer content can be
    // recognised in the answer.
    struct Document
    {
        std::wstring (frame::Frame::*get)() const;
        const wchar_t* newContent; // what FDT 1.2 does not know
    };
    const Document kDocuments[] = {
        {&frame::Frame::GetParameters, L"ChannelInformation"},
        {&frame::Frame::GetInformation, L"release="},
        {&frame::Frame::GetFunctions, L"defaultFunctionId"},
    };
    HostedDtm old({.version = frame::Version::Fdt12});
    Start(old);
    // Both DTMs get a default function so that their function documents have a defaultFunctionId
    // to look for.
    for (TestDtm* dtm : {&old.dtm, &m_dtm})
        dtm->GetFunctionManager()->SetDefaultFunction(kPrintFunction);

    for (const auto& [get, newContent] : kDocuments) {
        SCOPED_TRACE(newContent);
        // Without a refusal even the FDT 1.2 frame gets the full document: the version alone does
        // not start the filter.
        EXPECT_THAT((old.frame.*get)(), HasSubstr(newContent));
        {
            // Refuses documents with the new content for as long as it lives. The inner block ends
            // it before the next document is requested, whose first check needs the normal loader.
            const RefusingXmlLoader strict(newContent);
            EXPECT_THAT((old.frame.*get)(), AllOf(HasSubstr(L"<FDT"), Not(HasSubstr(newContent))));
            EXPECT_THAT(TakeErrors(), IsEmpty());

            // The filter of FDT 1.2.1 changes nothing, and the document goes out although it is refused.
            EXPECT_THAT((m_frame.*get)(), HasSubstr(newContent));
            EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::InvalidXmlFormat}));
        }
    }

    // A document supplied by the derived DTM replaces the generated one and goes out as it is.
    EXPECT_CALL(m_dtm, Callback_GetDTMInformationXML).WillOnce(Return(L"<Own/>"));
    EXPECT_EQ(m_frame.GetInformation(), L"<Own/>");
}

TEST_F(DtmMethods, ACommandIsRunAndAControlIsOnlyNamed)
{
    const Bstr command(frame::FunctionCallDocument(kPrintFunction));
    const Bstr control(frame::FunctionCallDocument(kControlFunction));
    m_frame.GetFunctions();

    EXPECT_CALL(m_dtm, Callback_ExecuteFunction(kPrintFunction, std::wstring(L"id"), _, _)).WillOnce(Return(true));
    EXPECT_TRUE(Ask(m_frame.Dtm(), &IDtm::InvokeFunctionRequest, Bstr(L"id"), command));
    // Success is reported twice, by the return value and by this event, which has already arrived
    // when the request returns.
    EXPECT_THAT(m_frame.Events().Arguments(Call::OnInvokedFunctionFinished, 1), ElementsAre(frame::kTrue));
    EXPECT_FALSE(Ask(m_frame.Dtm(), &IDtm::InvokeFunctionRequest, Bstr(L"id"), control));

    const auto activeX = m_frame.DtmAs<IDtmActiveXInformation>();
    EXPECT_EQ(AskText(activeX, &IDtmActiveXInformation::GetActiveXProgId, control), kControlProgId);
    // 32 hexadecimal digits and 4 hyphens make 36 characters, so the GUID comes without braces.
    EXPECT_THAT(AskText(activeX, &IDtmActiveXInformation::GetActiveXGuid, control), SizeIs(36));
    EXPECT_EQ(AskText(activeX, &IDtmActiveXInformation::GetActiveXProgId, command), L"");
    // Two requests were of the wrong kind, running a control and naming a command, and two errors
    // are logged.
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::FunctionNotFound, ErrorCode::FunctionNotFound}));
}

TEST_F(DtmMethods, OnlyAPrintableFunctionIsDocumented)
{
    const auto document = [&](const std::wstring& call) {
        return AskText(m_frame.DtmAs<IDtmDocumentation>(), &IDtmDocumentation::GetDocumentation, Bstr(call));
    };
    // This expectation has no action, so the callback leaves the documentation unfilled and the
    // frame gets an empty text, without an error. A call without a phase arrives as NotSupported.
    EXPECT_CALL(m_dtm, Callback_GetDocumentation(kPrintFunction, ApplicationId::NotSupported, _));
    EXPECT_CALL(m_dtm, Callback_GetDocumentation(kPrintFunction, ApplicationId::Service, _))
        .WillOnce([](long, ApplicationId, CDocumentation& out) { out.Create(L"Title", {}, {}, {}, {}, {}); });

    EXPECT_EQ(document(frame::FunctionCallDocument(kPrintFunction)), L"");
    // The operationPhase attribute selects ApplicationId::Service. The function id is written out
    // here and has to equal kPrintFunction for the expectation above to match.
    EXPECT_THAT(document(L"<FDTFunctionCall xmlns='x-schema:DTMFunctionCallSchema.xml' functionId='1' "
                         L"operationPhase='service'/>"),
                HasSubstr(L"Title"));
    // Neither of these two calls reaches the callback: the first names a function that cannot be
    // printed, the second has a foreign namespace.
    EXPECT_EQ(document(frame::FunctionCallDocument(kControlFunction)), L"");
    EXPECT_EQ(document(L"<FDTFunctionCall xmlns='x-schema:Other.xml' functionId='1'/>"), L"");
    EXPECT_EQ(TakeErrors(), TextsOf({ErrorCode::FunctionNotFound, ErrorCode::InvalidXmlFormat}));
}

TEST_F(DtmMethods, AnIdentificationNeedsAKnownProtocolAndDeviceType)
{
    struct Case
    {
        const wchar_t* deviceName;
        const wchar_t* listedProtocol;
        const wchar_t* askedProtocol;
        const wchar_t* answer;
        std::vector<std::wstring> reported;
    };
    const auto noSchema = TextsOf({ErrorCode::ProtocolSchemaNotFound});
    m_container.Schemas().Write(L"known", "");
    // An unlisted protocol or a foreign device type gives an empty answer. A missing schema is
    // reported too, but the identification is still returned. Protocol names count as plain names
    // and not as paths: .\known is not found although the schema known exists.
    const Case kCases[] = {
        {kDeviceTypeName, L"known", L"known", L"<Ident/>", {}},
        {kDeviceTypeName, L"known", L"other", L"", TextsOf({ErrorCode::ProtocolNotSupported})},
        {L"Foreign", L"known", L"known", L"", TextsOf({ErrorCode::DeviceTypeNotSupported})},
        {kDeviceTypeName, L"other", L"other", L"<Ident/>", noSchema},
        {kDeviceTypeName, L".\\known", L".\\known", L"<Ident/>", noSchema},
        {kDeviceTypeName, L"..", L"..", L"<Ident/>", noSchema},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.askedProtocol);
        EXPECT_EQ(AskText(m_frame.DtmAs<IDtmInformation2>(), &IDtmInformation2::GetDeviceIdentificationInformation,
                          Bstr(DeviceTypeDocument(c.deviceName, c.listedProtocol)), Bstr(c.askedProtocol)),
                  c.answer);
        EXPECT_EQ(TakeErrorMessages(m_frame), c.reported);
    }
    // The refusals went to the frame as messages, and none of them was logged.
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(DtmMethods, DTMInfoShowsTheStatusOrFailsWithErrorInfo)
{
    // These characters have to be escaped in an XML attribute. Reading the document back with the
    // loader shows that the tag survives unchanged.
    m_dtm.tag.SetValue(L"A<&\"B");
    m_dtm.SetIsModifiedInDevice(true);
    EXPECT_TRUE(Ask(m_frame.Dtm(), &IDtm::PrivateDialogEnabled, VARIANT_TRUE));
    // VARIANT_TRUE is -1, so 1 counts as false and switches the dialog off again, hence
    // isPrivateDialogEnabled=0 below. The true result says that the call worked, not what the
    // setting now is.
    EXPECT_TRUE(Ask(m_frame.Dtm(), &IDtm::PrivateDialogEnabled, VARIANT_BOOL{1})); // is not VARIANT_TRUE
    const std::wstring info = AskText(m_frame.DtmAs<IDTMBaseServices>(), &IDTMBaseServices::GetDTMInfo);
    std::vector<std::wstring> attributes;
    for (const CXmlNode& attribute : GetXMLLoader().LoadFromString(info, false).SelectAll(L"/DTMInfo/@*"))
        attributes.push_back(attribute.Name() + L"=" + attribute.Value());
    EXPECT_THAT(attributes, ElementsAre(L"state=Configured", L"dataSetState=default", L"tag=A<&\"B",
                                        L"deviceDescription=", L"name=Test modem", L"userLevel=planningEngineer",
                                        L"isPrivateDialogEnabled=0", L"modifiedInDevice=1"));

    // Never started, so it has no status to show. The call fails but still fills in an empty
    // DTMInfo element, so a caller that ignores the result gets valid XML.
    HostedDtm fresh;
    Bstr text;
    EXPECT_EQ(fresh.frame.DtmAs<IDTMBaseServices>()->GetDTMInfo(text.Put()), static_cast<HRESULT>(0x80040210));
    EXPECT_EQ(text.View(), L"<DTMInfo/>");
    com::Ptr<IErrorInfo> error;
    // GetErrorInfo also clears the error object of the thread, so it can be fetched just once
    // after the failure.
    ASSERT_EQ(GetErrorInfo(0, error.Put()), S_OK);
    EXPECT_EQ(AskText(error, &IErrorInfo::GetDescription), L"Class is not initialized");
}

TEST_F(DtmMethods, NamedItemsPassBetweenAControlAndTheDerivedDtm)
{
    const auto services = m_frame.DtmAs<IDTMBaseServices>();
    // Detach passes ownership of the string to the out parameter. Otherwise the temporary would
    // free it at the end of the statement.
    EXPECT_CALL(m_dtm, Callback_GetItem(std::wstring(L"name"), _)).WillOnce([](auto&, VARIANT* value) {
        *value = com::Variant(L"value").Detach();
    });
    com::Variant value;
    EXPECT_EQ(services->GetItem(Bstr(L"name"), value.Put()), S_OK);
    EXPECT_EQ(com::ToString(value), L"value");

    EXPECT_CALL(m_dtm, Callback_SetItem(std::wstring(L"name"), Field(&VARIANT::vt, VT_BSTR)))
        .WillOnce(Return(true))
        .WillOnce(Throw(1));
    EXPECT_TRUE(Ask(services, &IDTMBaseServices::SetItem, Bstr(L"name"), value));
    // Starts as true so that the check below proves that the failing call itself writes
    // VARIANT_FALSE.
    VARIANT_BOOL result = VARIANT_TRUE;
    EXPECT_EQ(services->SetItem(Bstr(L"name"), value, &result), ToHResult(ErrorCode::UnknownError));
    EXPECT_EQ(result, VARIANT_FALSE);

    EXPECT_EQ(AskText(services, &IDTMBaseServices::GetNLSString, Bstr(L"KEY")), L"##KEY");
}

TEST_F(DtmMethods, AControlHoldsTheDataSetLockThatItAskedFor)
{
    const auto services = m_frame.DtmAs<IDTMBaseServices>();
    const auto open = [&](const wchar_t* id, VARIANT_BOOL lock) {
        return Ask(services, &IDTMBaseServices::RegisterActiveXControl, Bstr(id), Bstr(id), nullptr, lock);
    };
    const auto close = [&](const wchar_t* id, VARIANT_BOOL unlock) {
        return Ask(services, &IDTMBaseServices::UnregisterActiveXControl, Bstr(id), unlock);
    };

    // A lock flag of 1 is taken as false: the control is registered, but no lock is requested.
    EXPECT_TRUE(open(L"reader", 1)); // is not VARIANT_TRUE
    EXPECT_FALSE(m_container.IsLocked());
    EXPECT_TRUE(open(L"editor", VARIANT_TRUE));
    // The editor already holds the lock, so this pair stays inside the DTM. The frame sees one
    // lock, from opening the editor, and one unlock, from closing it.
    EXPECT_TRUE(Ask(services, &IDTMBaseServices::LockDataSet));
    EXPECT_TRUE(Ask(services, &IDTMBaseServices::UnlockDataSet));
    EXPECT_TRUE(close(L"reader", VARIANT_FALSE));
    EXPECT_TRUE(m_container.IsLocked());
    EXPECT_TRUE(close(L"editor", VARIANT_TRUE));
    EXPECT_THAT(m_frame.Events().Calls({Call::LockDataSet, Call::UnlockDataSet}),
                ElementsAre(Call::LockDataSet, Call::UnlockDataSet));

    m_container.Refuse(Call::LockDataSet);
    EXPECT_FALSE(Ask(services, &IDTMBaseServices::LockDataSet));
    EXPECT_FALSE(open(L"editor", VARIANT_TRUE));
    // False from opening means that the lock was not granted. The control is registered all the
    // same.
    EXPECT_TRUE(m_dtm.GetUIManager()->IsUserInterfaceOpen(L"editor"));
}

TEST_F(DtmMethods, AChildGetsANewAddressWithTheRestOfItsDocumentIntact)
{
    m_container.AddChild({.systemTag = L"FIRST"});
    const auto child = m_container.AddChild({.systemTag = L"SECOND", .tag = L"{TT-7}", .address = 3, .name = L"Probe"});
    const auto list = m_frame.DtmAs<ILinkedDTMList>();
    // The list is read from the frame here, so this has to come before any access by index.
    // Indexes start at 0, which makes SECOND number 1.
    ASSERT_EQ(list->Refresh(Bstr(L"DTM-1/Test Channel"), Bstr(frame::kHartProtocol)), S_OK);
    long count = 0;
    list->GetCount(&count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(AskText(list, &ILinkedDTMList::GetTag, 1), L"{TT-7}");
    EXPECT_EQ(AskText(list, &ILinkedDTMList::GetName, 1), L"Probe");
    EXPECT_EQ(AttributeValue(AskText(list, &ILinkedDTMList::GetBusInformation, 1), L"slaveAddress"), L"3");

    const auto valuesOf = [](const std::wstring& xml) { return frame::AttributeValues(xml, {}); };
    // Taken before the change, then altered in the one value that should differ, 3 to 9. The later
    // comparison ignores order and allows additional values, but none of the old ones may be lost.
    std::vector<std::wstring> expected = valuesOf(child->Document());
    std::ranges::replace(expected, std::wstring(L"3"), std::wstring(L"9"));
    const Bstr newAddress(L"<BusInformation><SlaveAddress slaveAddress='9'/></BusInformation>");
    EXPECT_EQ(list->SetBusInformation(1, newAddress), S_OK);
    EXPECT_EQ(child->Address(), L"9");
    EXPECT_THAT(valuesOf(child->Document()), IsSupersetOf(expected));

    child->Refuse(Call::SetParameters);
    EXPECT_EQ(list->SetBusInformation(1, newAddress), ToHResult(ErrorCode::ParameterDocumentNotAccepted));
    // The child has to be handed back to the container after a refusal as well as after success.
    EXPECT_EQ(m_container.ChildrenOnLoan(), 0);

    EXPECT_EQ(list->Clear(), S_OK);
    Bstr tag;
    EXPECT_EQ(list->GetTag(0, tag.Put()), ToHResult(ErrorCode::InvalidIndex));
    // A failed request leaves the out parameter null, so there is no string for the caller to
    // free.
    EXPECT_EQ(tag.Get(), nullptr);
}

} // namespace
