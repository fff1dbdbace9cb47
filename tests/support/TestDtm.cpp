#include "tests/support/TestDtm.h"

#include "dtmbaselibrary/frame/DTMShell.h"
#include "dtmbaselibrary/frame/PersistenceManager.h"
#include "dtmbaselibrary/model/DeviceType.h"
#include "dtmbaselibrary/model/DTMInformationDocument.h"
#include "dtmbaselibrary/model/DTMParameterDocument.h"
#include "dtmbaselibrary/model/FunctionManager.h"
#include "platform/com/Bstr.h"
#include "tools/frame/Registration.h"

namespace test {
namespace {

using testing::Return;

class TestDtmObject : public CDTMShell
{
public:
    TestDtmObject(std::unique_ptr<CDTMBase> dtm, test::Release release, std::shared_ptr<void> token)
        : m_token(std::move(token)), m_dtm(std::move(dtm)), m_release(release)
    {}

protected:
    CDTMBase& Dtm() override { return *m_dtm; }

    HRESULT FinalConstruct() override
    {
        if (m_release == test::Release::PostedMessage)
            return CDTMShell::FinalConstruct();
        const bool initialized = m_release == test::Release::Thread ? m_dtm->Initialize(ThisModule())
                                                                    : m_dtm->Initialize(ThisModule(), nullptr);
        return initialized ? S_OK : E_FAIL;
    }

private:
    std::shared_ptr<void> m_token;
    std::unique_ptr<CDTMBase> m_dtm;
    test::Release m_release;
};

frame::FrameOptions WithDeviceType(frame::FrameOptions options)
{
    if (options.deviceType.empty())
        options.deviceType = DeviceTypeDocument();
    return options;
}

} // namespace

std::wstring DeviceTypeDocument(std::wstring_view name, std::wstring_view protocol)
{
    return L"<FDT xmlns='x-schema:DTMInformationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
           L"<DtmInfo><FDTVersion major='1' minor='2' release='1'/><DtmDeviceTypes><fdt:DtmDeviceType>"
           L"<fdt:VersionInformation name='" +
           std::wstring(name) + L"' version='1.0'/><fdt:BusCategories><fdt:BusCategory busCategory='" +
           std::wstring(protocol) +
           L"'><fdt:CommunicationTypeEntry communicationType='supported'/></fdt:BusCategory></fdt:BusCategories>"
           L"</fdt:DtmDeviceType></DtmDeviceTypes></DtmInfo></FDT>";
}

TestDtm::TestDtm()
{
    tag.SetValue(kDtmTag);
    ON_CALL(*this, Callback_SetCommunication).WillByDefault(Return(true));
    ON_CALL(*this, Callback_PrepareToReleaseCommunication).WillByDefault(Return(true));
    ON_CALL(*this, Callback_ReleaseCommunication).WillByDefault(Return(true));
    ON_CALL(*this, Callback_PrepareToRelease).WillByDefault(Return(true));
    ON_CALL(*this, Callback_PrepareToDelete).WillByDefault(Return(true));
    ON_CALL(*this, Callback_SetItem).WillByDefault(Return(true));
    ON_CALL(*this, ValidateChannelParameters).WillByDefault(Return(true));
    ON_CALL(*this, ValidateChild).WillByDefault(Return(true));
    ON_CALL(*this, OnCreateChannelCollection).WillByDefault([this] { return CDTMBase::OnCreateChannelCollection(); });
    ON_CALL(*this, Callback_SetParameterDocument).WillByDefault([this](CDTMParameterDocument& document) {
        tag.SetValue(document.GetTag());
        return true;
    });
}

bool TestDtm::Callback_IsDeviceTypeSupported(CDeviceType& deviceType)
{
    return deviceType.GetVerInfo_Name() == kDeviceTypeName;
}

void TestDtm::Callback_SetDeviceType(CDeviceType&)
{
    GetPersistenceManager()->RegisterPersistence(&tag);
    GetFunctionManager()->AddCommandFunction(kPrintFunction, L"Print", OnlineMode::Always, true);
    GetFunctionManager()->AddActiveXFunction(kControlFunction, L"Settings", kControlProgId, OnlineMode::Always, false);

    const com::Ptr<IFdtChannel> channel = CreateChannel(channelKind, *this, jobHandler, this, channelNumber);
    channel.As<IChannelConfiguration>()->AddSupportedProtocol(com::Bstr(frame::kHartProtocol), com::Bstr(L"HART"));
    AddChannel(kChannelName, channel.Get());
}

void TestDtm::Callback_GetDTMInformation(CDTMInformationDocument& document)
{
    document.LoadTemplate(DeviceTypeDocument());
}

std::unique_ptr<TestDtm> MakeTestDtm()
{
    return std::make_unique<testing::NiceMock<TestDtm>>();
}

com::Ptr<IDtm> MakeDtmObject(std::unique_ptr<CDTMBase> dtm, Release release, std::shared_ptr<void> token)
{
    frame::RegisterFdtTypeLibrary();
    return com::Make<TestDtmObject>(std::move(dtm), release, std::move(token));
}

HostedDtm::HostedDtm(frame::FrameOptions options, Release release)
    : HostedDtm(MakeTestDtm(), std::make_shared<int>(), std::move(options), release)
{}

HostedDtm::HostedDtm(std::unique_ptr<TestDtm> made, std::shared_ptr<void> token, frame::FrameOptions options,
                     Release release)
    : m_alive(token), dtm(*made),
      frame(MakeDtmObject(std::move(made), release, std::move(token)), WithDeviceType(std::move(options)))
{}

} // namespace test
