#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/UIManager.h"
#include "dtmbaselibrary/model/FunctionManagerImpl.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testing;
using test::ErrorOf;
using test::FailureOf;

constexpr wchar_t kFunctions[] =
    L"<FDT xmlns='x-schema:DTMFunctionsSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"<Functions label='{menuKey}'>"
    L"<StandardFunction functionId='1' printableStandardFunction='1'><Status enabled='0'/></StandardFunction>"
    L"<Function functionId='4' printable='1'><Status enabled='1' visible='0'/></Function>"
    L"<Function functionId='7' printable='0'><Status enabled='1' visible='0' checked='1'/></Function>"
    L"<Function functionId='7'><Status enabled='1'/></Function>"
    L"</Functions></FDT>";

std::wstring Call(const std::wstring& functionId)
{
    return L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml' xmlns:f='x-schema:DTMFunctionsSchema.xml'>"
           L"<FDTFunctionCall f:functionId='" +
           functionId + L"'/></FDT>";
}

CXmlDocument Load(const std::wstring& xml)
{
    return GetXMLLoader().LoadFromString(xml, false, FdtNamespaces());
}

// "name=value name=value ", in the element's order.
std::wstring AttributesOf(const CXmlNode& element)
{
    std::wstring text;
    for (const CXmlNode& attribute : element.Attributes()) {
        if (!attribute.Name().starts_with(L"xmlns"))
            text += attribute.Name() + L"=" + attribute.Value() + L" ";
    }
    return text;
}

class FunctionManager : public Test
{
protected:
    FunctionManager()
    {
        GetLanguageSupport()->Clear();
        GetLanguageSupport()->AddText(L"menuKey", L"Menu");
        m_ui.Initialize(&m_services, &m_notification);
        m_manager.Initialize(&m_status, &m_notification, &m_ui, &m_callback);
    }

    void LoadFunctions()
    {
        m_manager.LoadTemplate(kFunctions);
        m_manager.RegisterFunction(std::make_unique<CFunctionActiveX>(7, L"Msxml2.DOMDocument.3.0", &m_ui));
    }

    CXmlDocument Fetch(const std::wstring& phase = L"runtime")
    {
        return Load(
            m_manager.GetXML(L"<FDT xmlns='x-schema:FDTOperationPhaseSchema.xml' operationPhase='" + phase + L"'/>"));
    }

    NiceMock<test::MockDTMStatus> m_status;
    NiceMock<test::MockDTMNotification> m_notification;
    NiceMock<test::MockContainerServices> m_services;
    NiceMock<test::MockDTMBaseCallback> m_callback;
    CUIManager m_ui;
    CFunctionManagerImpl m_manager;
};

TEST_F(FunctionManager, WritesTheStatusOfItsEntriesIntoExistingAttributes)
{
    LoadFunctions();
    CXmlDocument document = Fetch();
    EXPECT_EQ(document.SelectValue(L"//Functions/@label"), L"Menu");
    EXPECT_EQ(AttributesOf(document.SelectOne(L"//*[@functionId='4']/Status")), L"enabled=1 visible=0 ");
    EXPECT_EQ(AttributesOf(document.SelectOne(L"//*[@functionId='7']/Status")), L"enabled=1 visible=1 checked=0 ");

    m_ui.RegisterUserInterface(L"Msxml2.DOMDocument.3.0", L"open", nullptr);
    document = Fetch();
    EXPECT_THAT(document.SelectValues(L"//*[@functionId='7']/Status/@enabled"), ElementsAre(L"0", L"0"));
    EXPECT_EQ(document.SelectAll(L"//*[@functionId='7']/Status/@visible").size(), 1u);
}

TEST_F(FunctionManager, TheDerivedDtmHasTheLastWordForThePhase)
{
    LoadFunctions();
    EXPECT_CALL(m_callback, Callback_UpdateFunctions(_, OperationPhase::NotSupported));
    EXPECT_CALL(m_callback, Callback_UpdateFunctions(_, OperationPhase::Runtime)).WillOnce([](auto& functions, auto) {
        functions.SelectOne(L"//*[@functionId='7']/Status").SetAttribute(L"enabled", L"0");
    });
    EXPECT_EQ(Fetch(L"Runtime").SelectValue(L"//*[@functionId='7']/Status/@enabled"), L"1");
    EXPECT_EQ(Fetch(L"runtime").SelectValue(L"//*[@functionId='7']/Status/@enabled"), L"0");
    EXPECT_EQ(ErrorOf([&] { m_manager.CheckFunctionAvailable(7, false); }), ErrorCode::FunctionNotFound);

    EXPECT_EQ(ErrorOf([&] { m_manager.GetXML(L"<FDT operationPhase='runtime'/>"); }), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(ErrorOf([] { CFunctionManagerImpl().GetXML(L""); }), ErrorCode::NotInitialized);
}

TEST_F(FunctionManager, BuiltFunctionsFollowTheOnlineStateAndTheLanguage)
{
    GetLanguageSupport()->AddText(L"fdtObserve", L"Watch");
    m_manager.AddCommandFunction(1, L"menuKey", OnlineMode::OnlineOnly, true);
    m_manager.AddActiveXFunction(2, L"Plain", L"A.B", OnlineMode::OfflineOnly, false);
    m_manager.AddStandardFunction(3, FunctionGroup::Observe, L"A.C", OnlineMode::Always, true);
    m_manager.SetDefaultFunction(2);
    EXPECT_EQ(ErrorOf([&] { m_manager.AddCommandFunction(2, L"", OnlineMode::Always, false); }), ErrorCode::InvalidKey);
    EXPECT_EQ(m_manager.FindActiveXProgId(Call(L"2")), L"A.B");
    EXPECT_THAT(m_manager.GetFunctionDocument().SelectValues(L"//@enabled"), ElementsAre(L"0", L"0", L"0"));

    ON_CALL(m_status, GetState).WillByDefault(Return(DtmState::Configured));
    EXPECT_THAT(Fetch().SelectValues(L"//@enabled"), ElementsAre(L"0", L"1", L"1"));
    ON_CALL(m_status, GetState).WillByDefault(Return(DtmState::CommunicationSet));
    const CXmlDocument document = Fetch();
    EXPECT_THAT(document.SelectValues(L"//@enabled"), ElementsAre(L"1", L"0", L"1"));

    const auto functions = document.SelectAll(L"//func:Function|//func:StandardFunction");
    ASSERT_EQ(functions.size(), 3u);
    EXPECT_EQ(AttributesOf(functions[0]), L"fdt:name=menuKey help= printable=1 label=Menu hasGUI=0 functionId=1 ");
    EXPECT_EQ(AttributesOf(functions[1]),
              L"fdt:name=Plain help= printable=0 label=Plain hasGUI=1 resizable=1 functionId=2 ");
    EXPECT_EQ(AttributesOf(functions[2]), L"fdt:name=Watch help= printableStandardFunction=1 functionId=3 ");
    EXPECT_EQ(AttributesOf(functions[2].SelectOne(L"Status")), L"toggle=0 checked=0 hidden=0 enabled=1 separator=0 ");
    EXPECT_EQ(functions[2].SelectValue(L"appId:ApplicationId/@applicationId"), L"fdtObserve");
    EXPECT_EQ(document.SelectValue(L"/FDT/@defaultFunctionId"), L"2");

    EXPECT_EQ(CFunctionManagerImpl::GetStandardFunctionLabel(FunctionGroup::None), L"##fdtNotSupported");
    EXPECT_EQ(CFunctionManagerImpl::GetStandardFunctionLabel(FunctionGroup{17}), L"17");
}

TEST_F(FunctionManager, TheFrameHearsOfAnExecutionsEndExactlyOnce)
{
    LoadFunctions();
    const std::wstring invokeId = L"id";
    const InSequence inOrder;

    EXPECT_CALL(m_callback, Callback_ExecuteFunction(4, invokeId, _, _)).WillOnce(Return(true));
    EXPECT_CALL(m_notification, SignalFunctionFinished(invokeId, true));
    m_manager.ExecuteFunction(invokeId, Call(L"4"));

    EXPECT_CALL(m_callback, Callback_ExecuteFunction).WillOnce(DoAll(SetArgReferee<3>(true), Return(true)));
    m_manager.ExecuteFunction(invokeId, Call(L"4"));

    EXPECT_CALL(m_callback, Callback_ExecuteFunction).WillOnce(Throw(std::runtime_error("failed")));
    EXPECT_CALL(m_notification, SignalFunctionFinished(invokeId, false));
    EXPECT_EQ(ErrorOf([&] { m_manager.ExecuteFunction(invokeId, Call(L"4")); }), ErrorCode::StandardException);
}

TEST_F(FunctionManager, RefusesToExecuteWhatItDoesNotOffer)
{
    LoadFunctions();
    EXPECT_CALL(m_callback, Callback_ExecuteFunction).Times(0);
    EXPECT_CALL(m_notification, SignalFunctionFinished).Times(0);
    const auto execute = [&](const std::wstring& call) {
        return FailureOf([&] { m_manager.ExecuteFunction(L"id", call); });
    };

    EXPECT_EQ(execute(Call(L"1")).GetMessageText(), L"1");
    EXPECT_EQ(execute(Call(L"99")).GetErrorCode(), ErrorCode::FunctionNotFound);
    EXPECT_EQ(execute(Call(L"7")).GetMessageText(), L"7 (is user interface!)");
    EXPECT_EQ(execute(Call(L"four")).GetErrorCode(), ErrorCode::ComException);
    EXPECT_EQ(execute(L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml'/>").GetMessageText(), L"0");
    EXPECT_EQ(execute(L"<FDT/>").GetErrorCode(), ErrorCode::InvalidXmlFormat);
}

TEST_F(FunctionManager, AUserInterfaceFunctionAsksTheFrameToOpenIt)
{
    const std::wstring invokeId = L"id";
    EXPECT_CALL(m_services, OpenActiveXRequest(ResultOf(&CFunctionManagerImpl::GetFunctionId, 3)))
        .WillOnce(Return(true));
    EXPECT_CALL(m_notification, SignalFunctionFinished(invokeId, true));
    CFunctionActiveX(3, L"A.B", &m_ui).Execute(invokeId, &m_notification);
}

TEST_F(FunctionManager, NamesTheControlOfAFunction)
{
    LoadFunctions();
    m_manager.RegisterFunction(std::make_unique<CFunctionActiveX>(1, L"Not.Registered", &m_ui));

    EXPECT_EQ(m_manager.FindActiveXClassId(Call(L"7")), L"F5078F32-C551-11D3-89B9-0000F81FE221");
    EXPECT_EQ(m_manager.FindActiveXProgId(Call(L"1")), L"Not.Registered");
    EXPECT_EQ(ErrorOf([&] { m_manager.FindActiveXClassId(Call(L"1")); }), ErrorCode::InvalidProgId);
    EXPECT_EQ(ErrorOf([&] { m_manager.FindActiveXProgId(Call(L"4")); }), ErrorCode::FunctionNotFound);
}

TEST_F(FunctionManager, BuildsCallsForAvailableFunctions)
{
    LoadFunctions();
    const auto none = OperationPhase::NotSupported;

    CXmlNode call = Load(m_manager.CallFunction(3, false, OperationPhase::Runtime, FunctionGroup::Observe))
                        .SelectOne(L"//FDTFunctionCall");
    EXPECT_EQ(AttributesOf(call), L"func:functionId=3 ops:operationPhase=runtime ");
    EXPECT_EQ(call.SelectValue(L"appId:ApplicationId/@applicationId"), L"fdtObserve");

    call = Load(m_manager.CallPrintFunction(1, true, none, FunctionGroup::None)).SelectOne(L"//FDTFunctionCall");
    EXPECT_EQ(AttributesOf(call), L"func:functionId=1 ops:operationPhase=notSupported ");
    EXPECT_TRUE(call.ChildElements().empty());

    EXPECT_NO_THROW(m_manager.CallPrintFunction(4, true, none, {}));
    EXPECT_EQ(ErrorOf([&] { m_manager.CallPrintFunction(7, true, none, {}); }), ErrorCode::FunctionNotFound);
    EXPECT_EQ(ErrorOf([&] { m_manager.CallFunction(1, true, none, {}); }), ErrorCode::FunctionNotFound);
}

TEST_F(FunctionManager, AFailedLoadKeepsTheDocument)
{
    const test::TempFolder folder;
    m_manager.LoadTemplateFromFile(folder.Write(L"Function.xml", "<FDT><Functions label='{menuKey}'/></FDT>"));

    EXPECT_EQ(ErrorOf([&] { m_manager.LoadTemplate(L"<FDT"); }), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(ErrorOf([&] { m_manager.LoadTemplateFromFile(folder.Path(L"missing.xml")); }),
              ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(Fetch().SelectValue(L"//Functions/@label"), L"Menu");
}

} // namespace
