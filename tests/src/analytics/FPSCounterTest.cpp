/*
 * Feeds frame times to FPSCounter and checks the rate it reports. Each frame time is turned into a
 * rounded rate and kept as one of twenty samples, the newest replacing the oldest, and FrameRate
 * averages them. Most tests pass frame times in directly through AddFrame, while the last lets
 * Update read them from the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "src/analytics/FPSCounter.h"

using Quillmere::FPSCounter;

namespace {

void Frames(FPSCounter& counter, int count, float frameTime) {
    for (int i = 0; i < count; ++i)
        counter.AddFrame(frameTime);
}

TEST(FPSCounterTest, TheRateIsTheTruncatedMeanOfTwentySamplesStartingNearZero) {
    FPSCounter counter;
    EXPECT_EQ(counter.FrameRate(), 0.0f);
    counter.AddFrame(1.0f / 60.0f);
    // One sample of 60 among twenty gives 60 / 20 = 3; five give 15. Later, ten of 60 and ten of
    // 30 give 45.
    EXPECT_EQ(counter.FrameRate(), 3.0f);
    Frames(counter, 4, 1.0f / 60.0f);
    EXPECT_EQ(counter.FrameRate(), 15.0f);
    Frames(counter, 15, 1.0f / 60.0f);
    EXPECT_EQ(counter.FrameRate(), 60.0f);
    // The oldest samples give way first.
    Frames(counter, 10, 1.0f / 30.0f);
    EXPECT_EQ(counter.FrameRate(), 45.0f);
    Frames(counter, 10, 1.0f / 30.0f);
    EXPECT_EQ(counter.FrameRate(), 30.0f);
}

TEST(FPSCounterTest, SamplesRoundHalvesToTheEvenNeighbour) {
    struct Case {
        float frameTime;  // 1 / frameTime is exactly the half below
        float sample;
    };
    // Rates of 0.5, 2.5, 4.5 and 20.5 go down to the even number, 1.5 and 21.5 go up to it, and
    // 1.25 is no half.
    const Case cases[] = {{2.0f, 0.0f},        {2.0f / 3.0f, 2.0f},   {0.4f, 2.0f},
                          {2.0f / 9.0f, 4.0f}, {1.0f / 20.5f, 20.0f}, {1.0f / 21.5f, 22.0f},
                          {0.8f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        FPSCounter counter;
        Frames(counter, 20, c.frameTime);
        EXPECT_EQ(counter.FrameRate(), c.sample);
    }
}

TEST(FPSCounterTest, AFrameWithoutDurationLeavesTheRateAsItWas) {
    FPSCounter counter;
    Frames(counter, 20, 1.0f / 50.0f);
    counter.AddFrame(0.0f);
    EXPECT_EQ(counter.FrameRate(), 50.0f);
    Frames(counter, 10, 1.0f / 30.0f);
    // Ten samples of 50 and ten of 30 average 40. A zero stored for the empty frame would pull
    // this down to 37.
    EXPECT_EQ(counter.FrameRate(), 40.0f);
}

TEST(FPSCounterTest, UpdateSamplesTheEngineFrameTime) {
    engine::Runtime rt;
    rt.Steps(20);
    FPSCounter counter;
    for (int i = 0; i < 20; ++i)
        counter.Update();
    EXPECT_EQ(counter.FrameRate(), 60.0f);
}

}  // namespace
