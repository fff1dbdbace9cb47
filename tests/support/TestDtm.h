#pragma once

#include "dtmbaselibrary/communication/ChannelCallbackBase.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/frame/StringObject.h"
#include "tools/frame/Frame.h"

#include <gmock/gmock.h>

#include <memory>

namespace test {

inline constexpr wchar_t kDtmTag[] = L"MODEM-1";
inline constexpr wchar_t kDeviceTypeName[] = L"Test modem";
inline constexpr wchar_t kChannelName[] = L"Test Channel";
inline constexpr int kPrintFunction = 1;                           // a printable command
inline constexpr int kControlFunction = 2;                         // has the user interface below
inline constexpr wchar_t kControlProgId[] = L"Msxml2.DOMDocument"; // any class that is registered

// A document with one device type; the test DTM serves the one named kDeviceTypeName.
std::wstring DeviceTypeDocument(std::wstring_view name = kDeviceTypeName,
                                std::wstring_view protocol = frame::kHartProtocol);

// The least that a derived DTM does. With its device type it registers its tag as the one part of its data set, and
// adds two functions and a HART channel. The mocked hooks behave as a working DTM's unless a test says otherwise.
class TestDtm : public CDTMBase, public CChannelCallbackBase
{
public:
    TestDtm();

    MOCK_METHOD(void, Callback_PreInitialize, (), (override));
    MOCK_METHOD(void, Callback_SetLanguage, (const std::wstring&), (override));
    MOCK_METHOD(std::wstring, Callback_GetDTMInformationXML, (), (override));
    MOCK_METHOD(bool, Callback_SetCommunication, (), (override));
    MOCK_METHOD(bool, Callback_PrepareToReleaseCommunication, (bool&), (override));
    MOCK_METHOD(bool, Callback_ReleaseCommunication, (), (override));
    MOCK_METHOD(bool, Callback_PrepareToRelease, (), (override));
    MOCK_METHOD(bool, Callback_PrepareToDelete, (), (override));
    MOCK_METHOD(bool, Callback_ExecuteFunction, (long, const std::wstring&, const std::wstring&, bool&), (override));
    MOCK_METHOD(bool, Callback_SetParameterDocument, (CDTMParameterDocument&), (override));
    MOCK_METHOD(void, Callback_GetDocumentation, (long, ApplicationId, CDocumentation&), (override));
    MOCK_METHOD(void, Callback_LibraryNotification, (LibraryNotification), (override));
    MOCK_METHOD(void, Callback_GetItem, (const std::wstring&, VARIANT*), (override));
    MOCK_METHOD(bool, Callback_SetItem, (const std::wstring&, const VARIANT&), (override));
    MOCK_METHOD(void, Callback_OnChildParameterChanged, (const std::wstring&), (override));
    MOCK_METHOD(com::Ptr<IFdtChannelCollection>, OnCreateChannelCollection, (), (override));

    MOCK_METHOD(std::wstring, QueryChannelParameters, (const std::wstring&, const std::wstring&), (override));
    MOCK_METHOD(bool, ValidateChannelParameters, (const std::wstring&, const std::wstring&, const std::wstring&),
                (override));
    MOCK_METHOD(bool, ValidateChild, (const std::wstring&, CDTMProxy&, bool), (override));
    MOCK_METHOD(void, OnChildrenChanged, (const std::wstring&, CDTMProxy&, bool), (override));
    MOCK_METHOD(void, SetChildrenAddresses, (const std::wstring&, CDtmDeviceList&), (override));

    std::wstring Callback_GetTag() const override { return tag.GetValue(); }
    bool Callback_IsDeviceTypeSupported(CDeviceType& deviceType) override;
    void Callback_SetDeviceType(CDeviceType& deviceType) override;
    void Callback_GetDTMInformation(CDTMInformationDocument& document) override;
    std::wstring Callback_GetDeviceIdentification(CDeviceType&, const std::wstring&) override { return L"<Ident/>"; }

    CStringObject tag;
    // What the channel is made with: set them before the DTM gets its device type.
    ChannelKind channelKind = ChannelKind::Communication;
    IJobHandlerBase* jobHandler = nullptr;
    long channelNumber = 0;
};

std::unique_ptr<TestDtm> MakeTestDtm();

// How the DTM is initialised, and so how it answers PrepareToRelease.
enum class Release
{
    Synchronous,
    PostedMessage,
    Thread,
};

// Wraps a DTM in its COM object, which owns it and the token. Raises a failure to initialise it.
com::Ptr<IDtm> MakeDtmObject(std::unique_ptr<CDTMBase> dtm, Release release = Release::PostedMessage,
                             std::shared_ptr<void> token = {});

// A test DTM in a frame, in state Up: frame.StartNew() takes it to Configured.
class HostedDtm
{
public:
    explicit HostedDtm(frame::FrameOptions options = {}, Release release = Release::PostedMessage);

    // False once the COM object is destroyed, and `dtm` with it.
    bool IsAlive() const { return !m_alive.expired(); }

private:
    HostedDtm(std::unique_ptr<TestDtm> made, std::shared_ptr<void> token, frame::FrameOptions options, Release release);

    std::weak_ptr<void> m_alive;

public:
    TestDtm& dtm;
    frame::Frame frame;
};

} // namespace test
