/*
 * Checks how frame lengths become game time, real time and fixed steps. A Clock component copies
 * what Time reports inside FixedUpdate and Update, and the tests step a Runtime with a chosen
 * clock mode, frame length or time scale, then compare those copies and the values read after the
 * frame. A fixed step lasts 0.02 s of game time, so the number of steps follows from scaled time
 * and not from the frame count. The last test needs every Runtime to be gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Records what Time says inside each kind of callback.
class Clock : public Behaviour {
public:
    int fixedSteps = 0;
    float lastFixedTime = 0, lastFixedDelta = 0, lastUpdateDelta = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        // Inside a fixed step, time() and deltaTime() report the fixed clock, which is why the
        // delta is 0.02 here even at 60 frames a second.
        lastFixedTime = Time::time();
        lastFixedDelta = Time::deltaTime();
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
    void Update() override {
        lastUpdateDelta = Time::deltaTime();
        EXPECT_FALSE(Time::inFixedTimeStep());
    }
};

TEST(Time, SimulatedClockAdvancesByTheFrameLengthWithFixedStepsCatchingUp) {
    Runtime rt;  // 60 frames a second
    Clock& clock = GameObject::Create("clock").AddComponent<Clock>();
    rt.Steps(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60, 1e-7);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5);
    // 1 s / 0.02 s = 50 steps over 60 frames, so some frames run none.
    EXPECT_EQ(clock.fixedSteps, 50);
    EXPECT_FLOAT_EQ(clock.lastFixedDelta, 0.02f);
    EXPECT_NEAR(clock.lastFixedTime, 1.0f, 1e-5);
    EXPECT_LE(Time::fixedTime(), Time::time());
}

TEST(Time, TimeScaleSlowsGameTimeButNotRealTime) {
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
    Clock& clock = GameObject::Create("clock").AddComponent<Clock>();
    Time::SetTimeScale(0.5f);
    rt.Steps(100);
    // 100 frames of 0.02 s are 2 s of real time and, at half speed, 1 s of game time, hence 50
    // fixed steps again.
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(clock.lastUpdateDelta, 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    EXPECT_EQ(clock.fixedSteps, 50);

    Time::SetTimeScale(0);
    rt.Steps(10);
    EXPECT_EQ(clock.fixedSteps, 50) << "a stopped clock runs no fixed steps";
    // Update still runs while the clock is stopped; it just sees a delta of 0.
    EXPECT_FLOAT_EQ(clock.lastUpdateDelta, 0.0f);
}

TEST(Time, LongFramesAreClampedToTheMaximumDeltaTime) {
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 1.0}};
    Clock& clock = GameObject::Create("clock").AddComponent<Clock>();
    rt.Step();
    // Only game time is cut, from 1 s to 1/3 s, while the unscaled delta keeps the full second.
    // The fixed steps follow the cut value: 0.333 / 0.02 = 16.7, so 16 whole steps run.
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    EXPECT_EQ(clock.fixedSteps, 16);
}

TEST(Time, WallClockStepsTheSameCodeOnRealTime) {
    Runtime rt{RuntimeOptions{ClockMode::Wall}};
    Clock& clock = GameObject::Create("clock").AddComponent<Clock>();
    rt.Steps(3);
    EXPECT_EQ(Time::frameCount(), 3);
    // Real frame lengths vary from run to run, so only lower bounds can be checked.
    EXPECT_GT(Time::realtimeSinceStartup(), 0.0f);
    EXPECT_GE(Time::time(), 0.0f);
    EXPECT_GE(clock.lastUpdateDelta, 0.0f);
}

TEST(Time, ReadsZeroWithoutARuntime) {
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    Time::SetTimeScale(3);  // nothing to change, and no crash
}

}  // namespace
