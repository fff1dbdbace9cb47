#include "dtmbaselibrary/foundation/XMLLoaderImpl.h"
#include "dtmcore/jobs/AddressMapping.h"
#include "dtmcore/jobs/JobHandler.h"
#include "modemaccess/GeneralComponentsFactory.h"
#include "platform/com/Bstr.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"
#include "tools/frame/DeviceDtm.h"
#include "tools/frame/Registration.h"
#include "tools/loop/Loop.h"

// The HART jobs on the simulated loop, without a DTM around them.
namespace {

using frame::AttributeValue;
using testing::_;

// Fails to load the template that the devices of a scan are written into.
class LoaderWithoutScanTemplate : public CXMLLoaderImpl
{
public:
    ~LoaderWithoutScanTemplate() override { ExchangeXMLLoader(m_former); }

    CXmlDocument LoadFromString(std::wstring_view xml, bool validate, const INamespaceManager& namespaces) override
    {
        if (xml.find(L"IdAddress") != xml.npos)
            throw std::runtime_error("no template");
        return CXMLLoaderImpl::LoadFromString(xml, validate, namespaces);
    }

private:
    CXMLLoader* const m_former = ExchangeXMLLoader(this);
};

class HartJobHandlerTest : public testing::Test
{
protected:
    HartJobHandlerTest()
    {
        using namespace HartSetting;
        frame::RegisterFdtTypeLibrary();
        for (const auto& [key, value] : {std::pair<const wchar_t*, const wchar_t*>{kPort, L"COM1"},
                                         {kAccessMode, kDirect},
                                         {kMaster, kPrimaryMaster},
                                         {kPreambles, L"5"}})
            m_factory.GetSettings()->SetValue(key, value);
        ON_CALL(m_status, SetState).WillByDefault(testing::SaveArg<0>(&m_state));
        m_handler.OpenModem(&m_factory, &m_mapping);
    }
    ~HartJobHandlerTest() override { m_handler.CloseModem(); }

    std::wstring Connect()
    {
        m_handler.ConnectRequest(m_client.Get(), com::Bstr(L"connect"), nullptr,
                                 com::Bstr(frame::ConnectRequestDocument(0)), &m_taken, 0);
        return AttributeValue(m_client->AwaitResponse(L"connect").value(), L"communicationReference");
    }

    LogCapture m_log;
    loop::Loop m_line;
    CGeneralComponentsFactory m_factory{nullptr};
    CAddressMapping m_mapping;
    std::atomic<DtmState> m_state = DtmState::CommunicationSet;
    testing::NiceMock<test::MockDTMStatus> m_status;
    testing::NiceMock<test::MockDTMNotification> m_notification;
    com::Ptr<frame::DeviceDtm> m_client = com::Make<frame::DeviceDtm>();
    CJobHandler m_handler{m_status, m_notification};
    VARIANT_BOOL m_taken = VARIANT_FALSE;
};

TEST_F(HartJobHandlerTest, AScanWhoseDocumentCannotBeWrittenGivesTheErrorAnswer)
{
    const LoaderWithoutScanTemplate loader;
    std::wstring answer;
    std::atomic<bool> answered = false;
    EXPECT_CALL(m_notification, SignalScanResponse(std::wstring(L"scan"), _))
        .WillOnce([&](const std::wstring&, const std::wstring& document) {
            answer = document;
            answered = true;
        });

    m_handler.ScanRequest(com::Bstr(L"scan"), com::Bstr(frame::ScanRequestDocument(0, 0)), &m_taken, 0);
    ASSERT_TRUE(frame::PumpUntil([&] { return answered.load(); }));
    EXPECT_EQ(AttributeValue(answer, L"resultState"), L"error");
    EXPECT_TRUE(m_log.Contains(L"no template"));
}

TEST_F(HartJobHandlerTest, ConnectionsEndedWithoutNoticeDoNotKeepTheDtmOnline)
{
    const std::wstring reference = Connect();
    ASSERT_EQ(m_state, DtmState::Online);

    m_handler.AbortAll(false);
    EXPECT_EQ(m_state, DtmState::CommunicationSet);
    EXPECT_THROW(m_mapping.Lookup(reference), std::exception);
    EXPECT_EQ(m_client->Events().Count(frame::Call::OnAbort), 0u);
}

// The device sends no burst frame here, so only its answer to command 105 can tell.
TEST_F(HartJobHandlerTest, OnlyAClearYesToTheBurstQuestionIsBelieved)
{
    const std::pair<const char*, const wchar_t*> kCases[] = {
        {"0000 00 0100000000", L"0"},   // burst mode is off
        {"0800 01 0100000000", L"0"},   // a response code
        {"0000 01 010000000000", L"0"}, // seven bytes
        {"0000 01 0100000000", L"1"},
    };
    const std::wstring request = frame::SubscribeRequestDocument(Connect());
    std::size_t count = 0;
    for (const auto& [reply, detected] : kCases) {
        m_line.ChangeDevice(0, [&](loop::Device& device) { device.fixedAnswers[105] = loop::FromHex(reply); });
        m_handler.TransactionRequest(com::Bstr(L"subscribe"), com::Bstr(request), &m_taken, 0);
        EXPECT_EQ(AttributeValue(m_client->AwaitResponse(L"subscribe", ++count).value(), L"burstModeDetected"),
                  detected)
            << reply;
    }
}

} // namespace
