/*
 * Checks how a CUIManager registers ActiveX controls, delivers notifications to them and lets them
 * go. Delivery runs on a thread of the manager's own, so a call to a control in the test's
 * apartment waits until the test's thread serves its messages. Controls write into a shared
 * journal, whose text proves the order and whose reference count proves their lifetime. Tests
 * therefore pump first and compare the journal afterwards.
 */
#include "dtmbaselibrary/frame/UIManager.h"

#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Apartment.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/Wait.h"
#include "tools/frame/Registration.h"

#include <atomic>
#include <future>
#include <thread>

namespace {

using namespace testing;
using test::PumpUntil;
using Journal = std::vector<std::wstring>;

constexpr UINT kPostedMessage = WM_APP + 1;

// A control in the test's apartment that writes what it is told into a journal.
class Control : public com::ObjectRoot,
                public com::Dual<IDtmActiveXControl, kFdtLibrary>,
                public com::Dual<IUpdateUI, kSatelliteLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IDtmActiveXControl, com::Via<IDispatch, IDtmActiveXControl>, IUpdateUI>;

    Control(std::wstring name, std::shared_ptr<Journal> journal)
        : m_name(std::move(name)), m_journal(std::move(journal))
    {}

    STDMETHODIMP UpdateUI(long kind, VARIANT data) override
    {
        EXPECT_EQ(data.vt, VT_BSTR);
        // The hook runs before the entry is written, so a hook that blocks also holds back the
        // journal.
        beforeUpdate();
        m_journal->push_back(m_name + L" " + std::to_wstring(kind) + L" " + com::ToString(data));
        return S_OK;
    }

    STDMETHODIMP Init(BSTR, BSTR, IDtm*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL*) override { return E_NOTIMPL; }

    std::function<void()> beforeUpdate = [] {};

private:
    std::wstring m_name;
    std::shared_ptr<Journal> m_journal; // its count tells how many controls are alive
};

// Waits, without serving it, until a call from another apartment stands in this thread's queue.
bool WaitForIncomingCall()
{
    // A steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
    // COM brings a call into a single-threaded apartment as a posted message. The high word tells
    // what stands in the queue now, and asking for it dispatches nothing, so the caller stays
    // blocked.
    while (HIWORD(GetQueueStatus(QS_POSTMESSAGE)) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(1);
    }
    return true;
}

class UIManager : public Test
{
protected:
    // Runs once for the whole suite. COM looks up in the registration how to marshal an interface
    // between apartments, so this must come before the first delivery.
    static void SetUpTestSuite()
    {
        frame::RegisterFdtTypeLibrary();
        frame::RegisterServer(L"HarbrixSatellite_01.dll");
    }

    UIManager() { m_manager->Initialize(&m_services, &m_notification); }
    ~UIManager() override { DestroyWindow(m_window); }

    // The control's invoke id is "id-" and its name.
    void Open(const std::wstring& name)
    {
        // The temporary pointer dies with this statement. From then on only the manager's side
        // keeps the control alive, which is what makes ControlsAlive meaningful.
        m_manager->RegisterUserInterface(name, L"id-" + name, com::Make<Control>(name, m_journal)->GetUnknown());
    }

    // Leaves the notification thread waiting for this one.
    void StartDelivery(const std::wstring& name)
    {
        // Older posted messages must go first, or WaitForIncomingCall would take one of them for
        // the delivery.
        test::PumpPending();
        m_manager->NotifyUserInterface(name, UINotification::Status, L"under way");
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(WaitForIncomingCall());
    }

    bool WaitForJournal(std::size_t size)
    {
        // Waiting for at least this size lets a surplus entry end the wait and show up in the
        // comparison that follows.
        return PumpUntil([&] { return m_journal->size() >= size; });
    }

    // For another thread: returns only once the test's thread serves its messages, well after any bounded wait.
    void CallThisThreadLate() const
    {
        Sleep(1000);
        SendMessageW(m_window, WM_NULL, 0, 0);
    }

    // The fixture holds one share itself and each living control one more: with two controls the
    // count is 3 and the result 2.
    long ControlsAlive() const { return m_journal.use_count() - 1; }

    // A message-only window belongs to the thread that creates it, here the test's, so a message
    // sent from elsewhere must wait for that thread.
    HWND m_window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::shared_ptr<Journal> m_journal = std::make_shared<Journal>();
    NiceMock<test::MockContainerServices> m_services;
    NiceMock<test::MockDTMNotification> m_notification;
    // Declared last and so destroyed first, while the mocks whose addresses it was given still
    // exist.
    std::unique_ptr<CUIManager> m_manager = std::make_unique<CUIManager>();
};

TEST_F(UIManager, DeliversInOrderToTheControlsAddressed)
{
    Open(L"A");
    // An entry may have no control. The notice to all must pass over it without disturbing its
    // neighbours.
    m_manager->RegisterUserInterface(L"NoControl", L"none", nullptr);
    Open(L"B");

    // The join serves no messages, so it can only return if the notify calls queue their work
    // instead of waiting for delivery.
    std::thread([&] {
        m_manager->NotifyAllUserInterfaces(UINotification::Status, L"one");
        // Names are matched with their case, so "b" does not reach B.
        m_manager->NotifyUserInterface(L"b", UINotification::LogText, L"lost");
        m_manager->NotifyUserInterface(L"B", UINotification::LogText, L"two");
        m_manager->NotifyUserInterface(L"A", UINotification::ExplorerEvent, L"three");
    }).join();

    ASSERT_TRUE(WaitForJournal(4));
    EXPECT_THAT(*m_journal, ElementsAre(L"A 1 one", L"B 1 one", L"B 13 two", L"A 3 three"));
}

TEST_F(UIManager, FindsAControlByItsNameOrItsFunctionNumber)
{
    // The ending "=FunctionId" makes the manager split the text into the name "Numbered" and the
    // number 4, and the full text then finds nothing. "Plain.4" lacks that ending and stays one
    // name.
    Open(L"Numbered.4=FunctionId");
    Open(L"Plain.4");

    EXPECT_TRUE(m_manager->IsUserInterfaceOpen(L"Numbered", 4));
    EXPECT_FALSE(m_manager->IsUserInterfaceOpen(L"Numbered", 5));
    EXPECT_FALSE(m_manager->IsUserInterfaceOpen(L"Numbered.4=FunctionId"));
    EXPECT_TRUE(m_manager->IsUserInterfaceOpen(L"Plain.4"));
    EXPECT_FALSE(m_manager->IsUserInterfaceOpen(L"Plain", 4));
}

TEST_F(UIManager, TellsTheFrameOfEveryControlThatComesAndGoes)
{
    const InSequence inOrder;
    // Stands for the opening of A. The failed registration before it and the unknown id after it
    // must signal nothing, or the counts would not fit.
    EXPECT_CALL(m_notification, SignalFunctionChanged);
    EXPECT_CALL(m_notification, SingalApplicationClosed(std::wstring(L"id-A")));
    EXPECT_CALL(m_notification, SignalFunctionChanged);

    // A stream is a genuine COM object but no control, so registration fails on its interfaces and
    // not on a null pointer.
    com::Ptr<IStream> noControl;
    com::Check(CreateStreamOnHGlobal(nullptr, TRUE, noControl.Put()));
    EXPECT_EQ(test::ErrorOf([&] { m_manager->RegisterUserInterface(L"X", L"x", noControl.Get()); }),
              ErrorCode::CannotRegisterInterface);

    Open(L"A");
    m_manager->UnregisterUserInterface(L"unknown");
    EXPECT_EQ(ControlsAlive(), 1);

    // Invoke ids match without regard to case, unlike names, and the frame is still told the id as
    // it was registered.
    m_manager->UnregisterUserInterface(L"ID-a");
    EXPECT_FALSE(m_manager->HasOpenUserInterfaces());
    EXPECT_EQ(ControlsAlive(), 0);
}

TEST_F(UIManager, ARemovedControlLosesOnlyItsOwnNotifications)
{
    Open(L"A");
    Open(L"B");
    StartDelivery(L"B");
    // Queued for both controls while the delivery to B is stuck. Removing A must drop A's share
    // and leave B's.
    m_manager->NotifyAllUserInterfaces(UINotification::Status, L"queued");
    m_manager->UnregisterUserInterface(L"id-A");

    ASSERT_TRUE(WaitForJournal(2));
    EXPECT_THAT(*m_journal, ElementsAre(L"B 1 under way", L"B 1 queued"));
}

// The DTM's final release is a posted message, and would destroy the manager under its own call.
TEST_F(UIManager, RemovingAControlDispatchesNoPostedMessage)
{
    Open(L"A");
    StartDelivery(L"A");
    PostThreadMessageW(GetCurrentThreadId(), kPostedMessage, 0, 0);
    m_manager->UnregisterUserInterface(L"id-A");

    MSG message;
    // Finding the message still in the queue proves that no message loop inside the removal took
    // it out.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, kPostedMessage, kPostedMessage, PM_REMOVE));
    // The blocked delivery may still hold the control, so this thread has to serve the call before
    // the count can fall.
    EXPECT_TRUE(PumpUntil([&] { return ControlsAlive() == 0; }));
}

TEST_F(UIManager, ShutdownClosesTheControlsAndLetsAStubbornOneLeaveLater)
{
    Open(L"A");
    Open(L"Stubborn");
    // Set after both controls are open, because opening signals a change too.
    EXPECT_CALL(m_notification, SignalFunctionChanged).Times(0);
    EXPECT_CALL(m_notification, SingalApplicationClosed).Times(2);
    EXPECT_CALL(m_services, CloseActiveXRequest(std::wstring(L"id-Stubborn"), false));
    // The control closes itself while Shutdown is still asking, so the manager must bear being
    // called back here. The notice sent at this point must reach nobody, as the empty journal
    // shows at the end.
    EXPECT_CALL(m_services, CloseActiveXRequest(std::wstring(L"id-A"), false)).WillOnce([&](auto& invokeId, bool) {
        m_manager->NotifyAllUserInterfaces(UINotification::Status, L"too late");
        m_manager->UnregisterUserInterface(invokeId);
        return true;
    });

    m_manager->Shutdown();
    // A second call must not ask again, since both close requests are expected exactly once.
    m_manager->Shutdown();
    EXPECT_TRUE(m_manager->IsUserInterfaceOpen(L"Stubborn"));

    // A control that ignored the request can still sign off after the shutdown, and this gives the
    // second closed signal.
    m_manager->UnregisterUserInterface(L"id-Stubborn");
    EXPECT_EQ(ControlsAlive(), 0);
    EXPECT_THAT(*m_journal, IsEmpty());
}

TEST_F(UIManager, ShutdownLetsInADeliveryThatWaitsForItsThread)
{
    // The control lives in another apartment, so that it can outlast the brief wait for it before it calls this thread.
    std::promise<void> finished;
    std::atomic<bool> entered = false;
    std::atomic<bool> left = false;
    const std::jthread apartmentThread([&] {
        const com::Apartment apartment(COINIT_MULTITHREADED);
        const auto control = com::Make<Control>(L"A", m_journal);
        control->beforeUpdate = [&] {
            entered = true;
            CallThisThreadLate();
            left = true;
        };
        m_manager->RegisterUserInterface(L"A", L"id-A", control->GetUnknown());
        m_manager->NotifyAllUserInterfaces(UINotification::Status, L"under way");
        // Still waiting behind the first notice when Shutdown comes, so it never reaches the
        // journal.
        m_manager->NotifyAllUserInterfaces(UINotification::Status, L"dropped");
        // Keeps the control's apartment alive until the test has seen the delivery end.
        finished.get_future().wait();
        m_manager->UnregisterUserInterface(L"id-A");
    });
    // An ASSERT here would leave the test before set_value, and the jthread's joining destructor
    // would then wait for ever.
    EXPECT_TRUE(PumpUntil([&] { return entered.load(); }));

    m_manager->Shutdown();
    EXPECT_TRUE(PumpUntil([&] { return left.load(); }));
    finished.set_value();
    EXPECT_TRUE(PumpUntil([&] { return ControlsAlive() == 0; }));
    EXPECT_THAT(*m_journal, ElementsAre(L"A 1 under way"));
}

TEST_F(UIManager, MayGoFromInsideADelivery)
{
    {
        // The inner scope gives up the test's own reference before the delivery starts.
        const auto control = com::Make<Control>(L"A", m_journal);
        // Runs on the test's thread during PumpUntil. The control writes its entry after the hook,
        // so "A 1 last" appears when the manager is already gone.
        control->beforeUpdate = [&] {
            m_manager->Shutdown();
            m_manager.reset();
        };
        m_manager->RegisterUserInterface(L"A", L"id-A", control->GetUnknown());
    }
    m_manager->NotifyAllUserInterfaces(UINotification::Status, L"last");

    EXPECT_TRUE(PumpUntil([] { return com::ModuleLock::Count() == 0; }));
    EXPECT_THAT(*m_journal, ElementsAre(L"A 1 last"));
}

TEST_F(UIManager, StartsNoCloseRequestOutsideItsLife)
{
    EXPECT_CALL(m_services, PrepareCloseActiveXRequest).Times(0);
    // This manager was never initialized, the one below is already shut down, and both must refuse
    // without asking the services.
    EXPECT_FALSE(CUIManager().CloseUserInterface(L"id-A"));
    m_manager->Shutdown();
    EXPECT_FALSE(m_manager->CloseUserInterface(L"id-A"));
}

TEST_F(UIManager, LeavesNothingBehindWhenDestroyedWithoutShutdown)
{
    Open(L"A");
    StartDelivery(L"A");
    // The delivery thread is still waiting for this thread here, so destruction has to cope with a
    // call under way.
    m_manager.reset();
    EXPECT_TRUE(PumpUntil([&] { return ControlsAlive() == 0; }));
}

} // namespace
