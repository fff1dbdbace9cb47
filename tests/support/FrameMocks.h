/*
 * Four gmock classes replace the frame's status, notification, container and callback interfaces,
 * so that a test can hand one to a class and script what it answers. They have no behaviour of
 * their own: a call without an expectation or ON_CALL prints a warning and returns a default
 * value, such as false, zero, an empty string or an empty pointer. Expectations have to be set
 * before the code under test runs, and are checked when the mock is destroyed. Wrap a class in
 * NiceMock to silence the warnings, or in StrictMock to turn unexpected calls into failures.
 */
#pragma once

// The DTM frame's abstract interfaces, for testing the classes that meet the frame through them.

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/frame/IDTMBaseCallback.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/model/DeviceType.h"
#include "dtmbaselibrary/model/Documentation.h"
#include "dtmbaselibrary/model/DTMInformationDocument.h"
#include "dtmbaselibrary/model/DTMParameterDocument.h"
#include "interfaces/Fdt.h"

#include <gmock/gmock.h>

namespace test {

// Setters and getters are not connected. After SetIsModifiedInDevice(true), GetIsModifiedInDevice
// still answers false unless the test gives it an action, so code that writes a state and reads it
// back needs both sides scripted.
class MockDTMStatus : public IDTMStatus
{
public:
    MOCK_METHOD(void, SetState, (DtmState, bool, const std::wstring&), (override));
    MOCK_METHOD(void, SetDataSetState, (DataSetState), (override));
    // Two overloads share this name, so an expectation with a bare wildcard is ambiguous. Pick one
    // by type, for example with testing::An<bool>() or testing::An<CommunicationActivity>().
    MOCK_METHOD(void, SetIsCommunicating, (CommunicationActivity), (override));
    MOCK_METHOD(void, SetIsCommunicating, (bool), (override));
    MOCK_METHOD(DtmState, GetState, (), (const, override));
    MOCK_METHOD(DataSetState, GetDataSetState, (), (const, override));
    // It returns nothing, so by default the condition passes. To act out a refusal, give it a
    // testing::Throw action. The two overloads are told apart by the type of the argument matcher.
    MOCK_METHOD(void, VerifyCondition, (OutgoingCondition), (const, override));
    MOCK_METHOD(void, VerifyCondition, (CallCondition), (const, override));
    MOCK_METHOD(bool, IsBusy, (), (const, override));
    MOCK_METHOD(void, SetBusy, (bool), (override));
    MOCK_METHOD(std::wstring, GetTag, (), (const, override));
    MOCK_METHOD(std::wstring, GetSystemTag, (), (const, override));
    MOCK_METHOD(std::wstring, GetVersionInfo, (), (const, override));
    MOCK_METHOD(bool, IsPrivateDialogEnabled, (), (const, override));
    MOCK_METHOD(void, CanOpenPrivateDialog, (bool), (override));
    MOCK_METHOD(bool, IsFdtVersion121, (), (const, override));
    MOCK_METHOD(std::wstring, GetSystemGuiLabel, (), (const, override));
    MOCK_METHOD(void, SetSystemGuiLabel, (const std::wstring&), (override));
    MOCK_METHOD(void, SetIsModifiedInDevice, (bool), (override));
    MOCK_METHOD(bool, GetIsModifiedInDevice, (), (const, override));
    MOCK_METHOD(std::wstring, GetLanguage, (), (const, override));
};

class MockDTMNotification : public IDTMNotification
{
public:
    MOCK_METHOD(void, SignalParameterChanged, (), (override));
    // Answers false until a test sets an action, so code that goes on after true needs
    // WillOnce(testing::Return(true)) here.
    MOCK_METHOD(bool, SignalSaveRequest, (), (override));
    MOCK_METHOD(void, SignalFunctionChanged, (), (override));
    MOCK_METHOD(void, SignalFunctionFinished, (const std::wstring&, bool), (override));
    // The name has to match the interface letter for letter, because override makes the compiler
    // reject a method that overrides nothing. A rename must therefore be made in the interface and
    // its callers as well.
    MOCK_METHOD(void, SingalApplicationClosed, (const std::wstring&), (override));
    MOCK_METHOD(void, SignalPreparedToRelease, (), (override));
    MOCK_METHOD(void, SignalScanResponse, (const std::wstring&, const std::wstring&), (override));
    MOCK_METHOD(void, SignalError, (const std::wstring&), (override));
    MOCK_METHOD(void, SignalOnlineStateChanged, (bool), (override));
    MOCK_METHOD(void, SignalPreparedToReleaseCommunication, (), (override));
    MOCK_METHOD(void, SignalUploadFinished, (const std::wstring&, bool), (override));
    MOCK_METHOD(void, SignalDownloadFinished, (const std::wstring&, bool), (override));
    MOCK_METHOD(void, SignalPrint, (int, bool), (override));
    MOCK_METHOD(bool, SignalAuditTrailTransaction, (bool), (override));
    MOCK_METHOD(void, SignalAuditTrailEvent, (const std::wstring&), (override));
    // This signal and the next two have the same signature, so the compiler cannot notice a
    // mix-up. The method name in the expectation is what tells them apart.
    MOCK_METHOD(void, SignalExplorerViewEventA, (const std::wstring&, const std::wstring&), (override));
    MOCK_METHOD(void, SignalExplorerViewEventB, (const std::wstring&, const std::wstring&), (override));
    MOCK_METHOD(void, SignalExplorerViewEventC, (const std::wstring&, const std::wstring&), (override));
    MOCK_METHOD(void, SignalProgress, (const std::wstring&, short, bool), (override));
};

class MockContainerServices : public IContainerServices
{
public:
    MOCK_METHOD(bool, OpenActiveXRequest, (const std::wstring&), (override));
    MOCK_METHOD(bool, CloseActiveXRequest, (const std::wstring&, bool), (override));
    // The default is an empty std::function, and calling that throws std::bad_function_call.
    // Return a callable wherever the code under test runs the result.
    MOCK_METHOD(std::function<void()>, PrepareCloseActiveXRequest, (const std::wstring&), (override));
    MOCK_METHOD(bool, LockDataSet, (), (override));
    MOCK_METHOD(bool, UnlockDataSet, (), (override));
    // The default is an empty pointer. A pointer given to testing::Return is kept by the action as
    // long as the expectation lives, which matters to tests that count living objects.
    MOCK_METHOD(com::Ptr<IUnknown>, GetDTMForSystemTag, (const std::wstring&), (override));
    MOCK_METHOD(bool, ReleaseDTMForSystemTag, (const std::wstring&), (override));
    MOCK_METHOD(bool, IsProtocolRequired, (const std::wstring&, const std::wstring&), (override));
    // The default action leaves the vector as the caller passed it. Fill it with
    // testing::SetArgReferee<2>(tags), where the index counts from zero.
    MOCK_METHOD(void, GetLinkedDTMs, (const std::wstring&, const std::wstring&, std::vector<std::wstring>&),
                (override));
    MOCK_METHOD(std::wstring, UserDialog, (const std::wstring&), (override));
    MOCK_METHOD(com::Ptr<IFdtContainer>, GetFrameInterface, (), (override));
    MOCK_METHOD(void, GetChildren, (const std::wstring&, std::vector<std::wstring>&), (override));
    MOCK_METHOD(void, DeleteChild, (const std::wstring&, const std::wstring&), (override));
    MOCK_METHOD(std::wstring, CreateChild, (const std::wstring&, const std::wstring&), (override));
};

class MockDTMBaseCallback : public IDTMBaseCallback
{
public:
    MOCK_METHOD(void, Callback_SetLanguage, (const std::wstring&), (override));
    // The device type comes as a non-const reference, so an action can change the caller's object
    // as well as choose the answer.
    MOCK_METHOD(bool, Callback_IsDeviceTypeSupported, (CDeviceType&), (override));
    MOCK_METHOD(std::wstring, Callback_GetVersionInfo, (), (const, override));
    MOCK_METHOD(void, Callback_GetDTMInformation, (CDTMInformationDocument&), (override));
    MOCK_METHOD(std::wstring, Callback_GetDTMInformationXML, (), (override));
    // Nothing is written through the pointer by default, so the caller reads back what it had put
    // there. testing::SetArgPointee<0>(id) supplies a class id.
    MOCK_METHOD(void, Callback_GetClassID, (CLSID*), (override));
    MOCK_METHOD(void, Callback_PreInitialize, (), (override));
    MOCK_METHOD(void, Callback_SetDeviceType, (CDeviceType&), (override));
    MOCK_METHOD(std::wstring, Callback_GetTag, (), (const, override));
    MOCK_METHOD(bool, Callback_SetCommunication, (), (override));
    MOCK_METHOD(bool, Callback_PrepareToReleaseCommunication, (bool&), (override));
    MOCK_METHOD(bool, Callback_ReleaseCommunication, (), (override));
    MOCK_METHOD(bool, Callback_PrepareToRelease, (), (override));
    MOCK_METHOD(bool, Callback_PrepareToDelete, (), (override));
    // The flag is the fourth argument, so testing::SetArgReferee<3>(true) sets it. Combine that
    // with Return through testing::DoAll, with Return last, because the last action gives the
    // result.
    MOCK_METHOD(bool, Callback_ExecuteFunction, (long, const std::wstring&, const std::wstring&, bool&), (override));
    MOCK_METHOD(void, Callback_FillParameterDocument, (CDTMParameterDocument&), (override));
    MOCK_METHOD(bool, Callback_SetParameterDocument, (CDTMParameterDocument&), (override));
    MOCK_METHOD(void, Callback_GetDocumentation, (long, ApplicationId, CDocumentation&), (override));
    MOCK_METHOD(void, Callback_LibraryNotification, (LibraryNotification), (override));
    MOCK_METHOD(void, Callback_UpdateFunctions, (const CXmlDocument&, OperationPhase), (override));
    MOCK_METHOD(void, Callback_GetItem, (const std::wstring&, VARIANT*), (override));
    // VARIANT has no equality operator of its own, so match the second argument with a wildcard or
    // a predicate such as testing::Truly instead of a plain value.
    MOCK_METHOD(bool, Callback_SetItem, (const std::wstring&, const VARIANT&), (override));
    MOCK_METHOD(void, Callback_OnChildParameterChanged, (const std::wstring&), (override));
    MOCK_METHOD(bool, Callback_HookA, (const std::wstring&), (override));
    MOCK_METHOD(bool, Callback_HookB, (const std::wstring&), (override));
    MOCK_METHOD(std::wstring, Callback_GetDeviceIdentification, (CDeviceType&, const std::wstring&), (override));
};

} // namespace test
