/*
 * Checks Timer's start, run-out, progress and text on a clock set by hand, then once on the
 * runtime's clock. Time reaches the timer through the virtual CurrentTime, which is what
 * ManualTimer replaces. A run-out is noticed only when IsDone is read, and from then on it is
 * latched until Start or Stop, so the order of reads and clock changes matters throughout.
 */
#include "src/game/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Quillmere {
namespace {

// A timer on a clock the test sets by hand, so that the clock can also go back.
class ManualTimer : public Timer {
public:
    using Timer::Timer;
    float CurrentTime() const override { return now; }
    float now = 0.0f;
};

TEST(Timer, AutoStartAnswersOnlyBeforeTheFirstStartAndARunOutStaysLatched) {
    // The second argument makes a timer that was never started answer as done, although it is not
    // running.
    ManualTimer timer(2, true);
    timer.now = 10;
    EXPECT_TRUE(timer.IsDone());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.done) << "the answer before the first start is not latched";

    timer.Start();
    // Started at 10 with a length of 2, the timer ends at 12. The comparison is strict: 12 is not
    // done yet, 12.01 is.
    struct Step {
        float now;
        bool isDone;
    };
    // The clock going back after the run-out was seen cannot take it back.
    const std::vector<Step> steps = {
        {10, false}, {12, false}, {12.01f, true}, {11, true}, {0, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        timer.now = s.now;
        EXPECT_EQ(timer.IsDone(), s.isDone);
        EXPECT_EQ(static_cast<bool>(timer), s.isDone);
        // A timer that has run out still counts as running; Stop is what ends that.
        EXPECT_TRUE(timer.IsRunning());
    }

    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.done);
    // Stop clears both the start and the latch, so this answer again comes from the auto-start
    // option.
    EXPECT_TRUE(timer.IsDone());

    ManualTimer plain(2);
    EXPECT_FALSE(plain.IsDone());
}

TEST(Timer, OnlyAReadLatchesTheRunOut) {
    ManualTimer timer(1);
    timer.Start();
    timer.now = 5;  // run out, but nobody looked
    timer.now = 0.5f;
    EXPECT_FALSE(timer.IsDone());
    timer.now = 5;
    EXPECT_TRUE(timer.IsDone());
    timer.now = 0.5f;
    EXPECT_TRUE(timer.IsDone());
}

TEST(Timer, StartOnceRunsItsOwnLengthOnceAndStartClearsTheLatch) {
    ManualTimer timer(3);
    // The length given here applies to this run alone and leaves duration at 3.
    timer.StartOnce(0.5f);
    timer.now = 0.5f;
    EXPECT_FALSE(timer.IsDone());
    timer.now = 0.51f;
    EXPECT_TRUE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.duration, 3.0f);

    // The clock stands at 0.51, so the full length of 3 ends at 3.51, between the two readings
    // below.
    timer.Start();
    EXPECT_FALSE(timer.IsDone());
    timer.now = 3.5f;
    EXPECT_FALSE(timer.IsDone());
    timer.now = 3.52f;
    EXPECT_TRUE(timer.IsDone());
}

TEST(Timer, ProgressIsClampedAndZeroWhileNotStarted) {
    ManualTimer timer(4);
    timer.now = 3;
    EXPECT_FLOAT_EQ(timer.LerpValue(), 0.0f);

    timer.now = 2;
    timer.Start();
    struct Case {
        float now, progress;
    };
    // Started at 2 with a length of 4, a reading of 3 gives (3 - 2) / 4 = 0.25. A clock before the
    // start clamps to 0 and 9, which would give 1.75, clamps to 1.
    const std::vector<Case> cases = {{1, 0}, {2, 0}, {3, 0.25f}, {5, 0.75f}, {6, 1}, {9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        timer.now = c.now;
        EXPECT_FLOAT_EQ(timer.LerpValue(), c.progress);
        EXPECT_FLOAT_EQ(static_cast<float>(timer), c.progress);
    }
}

TEST(Timer, RemainingTimeText) {
    struct Case {
        float duration;  // negative: never started
        float now;
        int precision;
        const char* extra;
        std::string text;
    };
    // The text is the length minus the elapsed time, rounded to the precision, and it goes
    // negative once overdue: 1 - 1.5 gives -0.50. A timer never started counts from zero, so -1 -
    // 3 gives -4.0.
    const std::vector<Case> cases = {
        {2.26f, 0, 1, "s", "2.3s"},          {1.6f, 0, 0, "", "2"},  {0.25f, 0, 3, "", "0.250"},
        {1, 1.5f, 2, " late", "-0.50 late"}, {-1, 3, 1, "", "-4.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ManualTimer timer(c.duration);
        // Starts while the clock is still 0, so now is also the elapsed time.
        if (c.duration >= 0) timer.Start();
        timer.now = c.now;
        EXPECT_EQ(timer.ToString(c.precision, c.extra), c.text);
    }
}

TEST(Timer, RunsOnTheScaledGameClock) {
    engine::Runtime rt;
    rt.Step();
    Timer timer(1);
    timer.Start();
    // With the time scale at 0, two seconds' worth of frames bring no progress.
    engine::Time::SetTimeScale(0);
    rt.Steps(120);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.LerpValue(), 0.0f);

    engine::Time::SetTimeScale(1);
    rt.Steps(30);
    EXPECT_NEAR(timer.LerpValue(), 0.5f, 0.02f);
    EXPECT_FALSE(timer.IsDone());
    // 61 steps of a sixtieth in total, one beyond the full second, since the end itself does not
    // count as done.
    rt.Steps(31);
    EXPECT_TRUE(timer.IsDone());
}

}  // namespace
}  // namespace Quillmere
