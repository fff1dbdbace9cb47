/*
 * Checks the helpers that carry interface pointers, messages and function objects from one
 * apartment to another, and the id generator. Calls and messages for the test's thread arrive only
 * while it pumps, hence the PumpUntil calls. Where an object deletes itself, the test notes the
 * module lock count first and waits until it is back at that value.
 */
#include "dtmbaselibrary/foundation/IdGenerator.h"
#include "dtmbaselibrary/foundation/InvokeDecoupler.h"
#include "dtmbaselibrary/foundation/MessageDecoupler.h"
#include "tests/dtmbaselibrary/foundation/Callback.h"
#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Wait.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

TEST(GitCookie, GivesOtherApartmentsAProxyAndHoldsTheObjectUntilReplaced)
{
    // The lambda shares this pointer, so its use count tells when the callback object has been
    // destroyed.
    auto calledOn = std::make_shared<DWORD>();
    GitCookie<IPersist> first = test::MakeCallback([calledOn] { *calledOn = GetCurrentThreadId(); });
    const DWORD cookie = first.Cookie();
    GitCookie<IPersist> moved = std::move(first);
    EXPECT_FALSE(first.Get());

    test::RunInOtherApartment([&] { test::Call(moved); });
    EXPECT_EQ(*calledOn, GetCurrentThreadId());

    // Replacing the content revokes the old registration, so the saved cookie no longer yields an
    // interface. The release itself may come later, so the test pumps for it.
    moved = test::MakeCallback([] {});
    EXPECT_FALSE(GetGIT()->GetInterface<IPersist>(cookie));
    EXPECT_TRUE(test::PumpUntil([&] { return calledOn.use_count() == 1; }));
}

TEST(Git, ARefusedRegistrationIsAnError)
{
    EXPECT_EQ(test::ErrorOf([] { return GetGIT()->RegisterInterface(nullptr, IID_IPersist); }),
              ErrorCode::CannotRegisterInterface);
}

TEST(IdGenerator, SkipsZeroWithAWarning)
{
    const LogCapture log;
    // The first id is 0xFFFFFFFF. The next step wraps to 0, which is skipped with a warning, and
    // gives 1.
    std::atomic<std::uint32_t> counter = 0xFFFFFFFE;
    EXPECT_EQ(CIdGenerator::GetId(counter), 0xFFFFFFFF);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(CIdGenerator::GetId(counter), 1u);
    EXPECT_TRUE(log.Contains(L"Id overflow -> 0"));
}

TEST(IdGenerator, GuidTextsAreBareLowerCaseAndDistinct)
{
    const std::wstring guid = CIdGenerator::NewGuidString();
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid.find_first_not_of(L"0123456789abcdef-"), std::wstring::npos);
    EXPECT_NE(guid, CIdGenerator::NewGuidString());
}

class MockSink : public IDecoupledMessages
{
public:
    MOCK_METHOD(void, OnDecoupledMessage, (UINT, WPARAM, LPARAM), (override));
    MOCK_METHOD(void, AsynchronousReleaseDTM, (), (override));
};

TEST(MessageDecoupler, TheFinalMessageWaitsForTheOutermostMessageAndEndsTheObject)
{
    const long locks = com::ModuleLock::Count();
    MockSink sink;
    // There is no delete here: the object ends itself after the final message, even if the sink
    // throws.
    auto* decoupler = new CMessageDecoupler;
    ASSERT_TRUE(decoupler->Create(&sink));
    EXPECT_FALSE(IsWindowVisible(decoupler->GetHandle()));

    bool outerMessageReturned = false;
    EXPECT_CALL(sink, OnDecoupledMessage(0x8064, 5, 7)).WillOnce([&] {
        // 0x8063 is the final message. Pumping inside the handler lets it arrive and close the
        // window, but the release must wait until this outer handler has returned.
        EXPECT_TRUE(decoupler->Post(0x8063));
        EXPECT_TRUE(test::PumpUntil([&] { return decoupler->GetHandle() == nullptr; }));
        EXPECT_FALSE(decoupler->Post(0x8064));
        outerMessageReturned = true;
    });
    EXPECT_CALL(sink, AsynchronousReleaseDTM()).WillOnce([&] {
        EXPECT_TRUE(outerMessageReturned);
        throw std::runtime_error("the object must go all the same");
    });

    test::RunInOtherApartment([&] { EXPECT_TRUE(decoupler->Post(0x8064, 5, 7)); });
    EXPECT_TRUE(test::PumpUntil([&] { return com::ModuleLock::Count() == locks; }));
}

TEST(InvokeDecoupler, RunsTheObjectInAnApartmentLogsItsFailureAndDeletesIt)
{
    struct Failing : IDecoupledFunctionObject
    {
        void Execute() override
        {
            test::Call(callback);
            throw std::runtime_error("escaped");
        }
        // The cookie lets Execute call back into the test's apartment from the one it runs in.
        GitCookie<IPersist> callback;
    };

    const long locks = com::ModuleLock::Count();
    const LogCapture log;
    int calls = 0;
    auto object = std::make_unique<Failing>();
    object->callback = test::MakeCallback([&] { ++calls; });

    EXPECT_FALSE(CInvokeDecoupler::Invoke(nullptr));
    ASSERT_TRUE(CInvokeDecoupler::Invoke(std::move(object)));
    ASSERT_TRUE(test::PumpUntil([&] { return com::ModuleLock::Count() == locks; }));

    EXPECT_EQ(calls, 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].location.starts_with(L" (InvokeDecoupler:"));
    EXPECT_NE(log.Errors()[0].threadId, GetCurrentThreadId());
}

} // namespace
