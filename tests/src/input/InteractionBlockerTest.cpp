/*
 * Checks a timed block on user interaction: when it starts to hold, when it lifts, and which
 * events it raises. Blocked() answers from the clock at the moment it is asked, while the reason
 * and the time-out event change only when HandleUpdate runs, so the tests step time and update
 * separately. The fixture's listeners write the three events into one list, which shows their
 * order as well as their number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/core/Core.h"
#include "src/input/InteractionBlocker.h"
#include "tests/support/LocalClock.h"

using namespace Quillmere;
using ::testing::ElementsAre;

namespace {

// A running Core whose clock has adopted a fixed network time, so that the framework's time moves
// only with the simulated frames, in whole seconds, as it does in the game.
struct BlockerTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // runtime and the Core, and outlives both.
    quill::test::LocalClock clock;
    engine::Runtime rt;
    Core core;
    InteractionBlocker blocker;
    std::vector<std::string> events;

    BlockerTest() {
        core.Initialize();
        clock.AdoptNetworkTime(rt);
        blocker.onBlock.AddListener([this](InteractionBlockReason r) { Note("block", r); });
        blocker.onUnblock.AddListener([this](InteractionBlockReason r) { Note("unblock", r); });
        blocker.onTimeOut.AddListener([this](InteractionBlockReason r) { Note("timeout", r); });
    }
    // Shuts the Core down while the runtime and the clock still exist.
    ~BlockerTest() override { core.OnQuit(); }
    void Note(const char* what, InteractionBlockReason r) {
        events.push_back(std::string(what) + " " + FormatEnumName(r));
    }
};

TEST_F(BlockerTest, BlockLiftsByItselfAndTheNextUpdateReportsTheTimeOutOnce) {
    blocker.Block(InteractionBlockReason::GenericButtonPress, 0.5f);
    EXPECT_TRUE(blocker.Blocked());
    // An update while the block still holds changes nothing.
    blocker.HandleUpdate();
    EXPECT_EQ(blocker.BlockReason(), InteractionBlockReason::GenericButtonPress);
    rt.StepSeconds(1.0);
    EXPECT_FALSE(blocker.Blocked()) << "expired before any HandleUpdate";
    EXPECT_EQ(blocker.BlockReason(), InteractionBlockReason::GenericButtonPress);
    blocker.HandleUpdate();
    // The second update has nothing left to report, so the list below holds a single time-out.
    blocker.HandleUpdate();
    EXPECT_EQ(blocker.BlockReason(), InteractionBlockReason::NotBlocked);
    EXPECT_THAT(events, ElementsAre("block GenericButtonPress", "timeout GenericButtonPress"));
}

TEST_F(BlockerTest, AHalfSecondBlockLastsHalfASecondWhereverInASecondItStarts) {
    // The framework's time counts whole seconds. A block measured on it would end early or late
    // depending on where in a second it began, so starts near the beginning, middle and end of one
    // are tried.
    for (const double offset : {0.05, 0.5, 0.95}) {
        SCOPED_TRACE(offset);
        const double now = engine::Time::unscaledTimeAsDouble();
        // Steps to the given offset within the next whole second: from 3.2 with offset 0.05 this
        // is 3 + 1 + 0.05 - 3.2 = 0.85, landing on 4.05.
        rt.StepSeconds(std::floor(now) + 1 + offset - now);
        blocker.Block(InteractionBlockReason::GenericButtonPress, 0.5f);
        // The two checks sit at 0.45 s and 0.55 s, on either side of the half second.
        rt.StepSeconds(0.45);
        EXPECT_TRUE(blocker.Blocked());
        rt.StepSeconds(0.1);
        EXPECT_FALSE(blocker.Blocked());
        // Clears the expired block before the next offset is tried.
        blocker.HandleUpdate();
    }
}

TEST_F(BlockerTest, UnblockLiftsAtOnceAndDoesNothingWhenFree) {
    engine::LogCapture log;
    blocker.Unblock();
    EXPECT_TRUE(events.empty());
    blocker.Block(InteractionBlockReason::GenericButtonPress, 30);
    blocker.Unblock();
    EXPECT_FALSE(blocker.Blocked());
    // A block lifted by hand must not be reported again as timed out, so this update adds no
    // event.
    blocker.HandleUpdate();
    EXPECT_THAT(events, ElementsAre("block GenericButtonPress", "unblock GenericButtonPress"));
    EXPECT_TRUE(log.entries().empty()) << "the blocker's lines are plain messages, not forwarded";
}

TEST_F(BlockerTest, ABlockOfNoDurationIsOverAtOnce) {
    // The block event is still raised, and the time-out waits for the next update as it does for a
    // longer block.
    blocker.Block(InteractionBlockReason::GenericButtonPress, 0);
    EXPECT_FALSE(blocker.Blocked());
    blocker.HandleUpdate();
    EXPECT_THAT(events, ElementsAre("block GenericButtonPress", "timeout GenericButtonPress"));
}

TEST_F(BlockerTest, NotBlockedIsNoReasonAndLeavesARunningBlockAlone) {
    blocker.Block(InteractionBlockReason::GenericButtonPress, 30);
    try {
        blocker.Block(InteractionBlockReason::NotBlocked, 1);
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "NotBlocked is not a valid reason for blocking.");
    }
    // The reason is refused before anything is changed, so the earlier 30 s block keeps both its
    // time and its reason.
    EXPECT_TRUE(blocker.Blocked());
    EXPECT_EQ(blocker.BlockReason(), InteractionBlockReason::GenericButtonPress);
}

TEST(InteractionBlocker, NeverBlocksWithoutARunningCore) {
    quill::test::LocalClock clock;
    engine::Runtime rt;
    InteractionBlocker blocker;
    // The call is accepted without an exception, yet even a minute's block does not hold.
    blocker.Block(InteractionBlockReason::GenericButtonPress, 60);
    EXPECT_FALSE(blocker.Blocked());
}

}  // namespace
