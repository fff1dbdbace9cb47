/*
 * Checks two duties of the frame: letting go of its DTM at whatever stage it is destroyed, and
 * keeping only those child devices that the channel accepts.
 */
#include "tools/frame/Frame.h"

#include "tests/support/TestDtm.h"

#include <gmock/gmock.h>

namespace {

using frame::Frame;

// A DTM holds a reference on itself, so one that a frame merely drops would live on into the next test.
TEST(Frame, ReleasesItsDtmWhereverItsOwnerStopped)
{
    // The steps build on each other, so their order matters. The first does nothing and covers a
    // frame that is destroyed right after it was made.
    const std::function<void(Frame&)> steps[] = {
        [](Frame&) {},
        [](Frame& frame) { EXPECT_EQ(frame.CreateDataSet(), S_OK); },
        [](Frame& frame) { EXPECT_TRUE(frame.Environment()); },
        [](Frame& frame) { EXPECT_TRUE(frame.InitNew()); },
        [](Frame& frame) { EXPECT_TRUE(frame.Config()); },
        [](Frame& frame) { EXPECT_TRUE(frame.SetCommunication()); },
        [](Frame& frame) { EXPECT_TRUE(frame.Release()); },
    };

    // Each round starts with a new frame and takes one step more: the first takes only the empty
    // step, the seventh takes all of them including Release.
    for (std::size_t taken = 1; taken <= std::size(steps); ++taken) {
        // The token moves into the DTM object, and the weak pointer watches it. It expires only
        // when the object itself is gone, even if a reference in a cycle had kept it alive
        // unnoticed.
        auto token = std::make_shared<int>();
        const std::weak_ptr<int> dtm = token;
        {
            Frame frame(test::MakeDtmObject(test::MakeTestDtm(), test::Release::PostedMessage, std::move(token)));
            for (const auto& step : std::span(steps, taken))
                step(frame);
        }
        EXPECT_TRUE(dtm.expired()) << "after step " << taken;
    }
}

TEST(Frame, KeepsOnlyTheChildrenThatTheChannelTakes)
{
    test::HostedDtm hosted;
    hosted.frame.StartNew();
    const frame::Container& container = hosted.frame.GetContainer();
    // The ampersand and the apostrophe have a special meaning in XML, and the tag must still come
    // back unchanged.
    const auto hart = com::Make<frame::DeviceDtm>(frame::DeviceDescription{.tag = L"A&B'", .address = 7});
    // Differs in its protocol, for which the channel must turn it away. It must not be left in the
    // container either.
    const auto other = com::Make<frame::DeviceDtm>(frame::DeviceDescription{.systemTag = L"X", .protocol = L"other"});

    EXPECT_TRUE(hosted.frame.AttachChild(hart));
    EXPECT_FALSE(hosted.frame.AttachChild(other));

    EXPECT_FALSE(container.FindChild(L"X"));
    EXPECT_EQ(container.FindChild(hart->SystemTag())->Tag(), L"A&B'");
    EXPECT_EQ(hart->Address(), L"7");
    EXPECT_TRUE(hosted.frame.DetachChild(hart->SystemTag()));
    EXPECT_FALSE(container.FindChild(hart->SystemTag()));
    // Looking children up must not leave any of them marked as lent out.
    EXPECT_EQ(container.ChildrenOnLoan(), 0);
}

} // namespace
