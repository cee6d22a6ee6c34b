/*
 * Feeds velocities with made-up times into a running average and checks both the average and the
 * moving flag derived from it. Samples go into a ring of `precision` entries. A slow average leads
 * to a stop after a delay, and that stop empties the ring, as do a restart and a changed
 * precision.
 */
#include <gtest/gtest.h>

#include "src/effects/AverageVelocity.h"

using engine::Vector3;
using Quillmere::AverageVelocity;

namespace {

TEST(AverageVelocity, AveragesTheLastSamplesOfItsRing) {
    AverageVelocity v;
    v.precision = 3;
    v.stoppedMoving = 0;  // always moving: nothing but the ring decides
    const Vector3 a{30, 0, 0}, b{0, 3, 0}, c{0, 0, 6}, d{9, 0, 0};
    v.Register(a, 0.0f);
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), 30);
    v.Register(b, 0.1f);
    // Divided by the two samples held so far, not by the ring size of three.
    EXPECT_EQ(v.Average(), (a + b) / 2);
    v.Register(c, 0.2f);
    v.Register(d, 0.3f);
    EXPECT_EQ(v.Average(), (d + b + c) / 3);  // d took a's place
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), ((d + b + c) / 3).magnitude());
}

TEST(AverageVelocity, MovesAtOnceAndComesToAFullStopOnlyAfterStayingSlow) {
    struct Sample {
        float speed;
        float time;
        bool moving;
    };
    struct Case {
        const char* name;
        // How long the average must stay slow before a stop; a negative value skips the wait.
        float timeToFullStop;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {"SlowingWaitsOutTheDeadline",
         0.5f,
         {{20, 0.0f, true},
          {20, 0.1f, true},
          {0, 0.2f, true},  // average 13.3
          {0, 0.3f, true},  // 10: still fast
          {0, 0.4f, true},  // 8: the deadline starts, 0.9
          {0, 0.9f, true},  // not past it yet
          {0, 0.95f, false}}},
        {"FastAgainClearsTheDeadline",
         0.5f,
         {{20, 0.0f, true},
          {0, 0.1f, true},
          {0, 0.2f, true},    // 6.7: deadline 0.7
          {200, 0.3f, true},  // moving again, no deadline
          {0, 0.8f, true},    // 40: fast
          {0, 1.0f, true}}},
        {"NegativeStopsAtTheFirstSlowSample",
         -1.0f,
         {{20, 0.0f, true}, {1, 0.1f, true}, {-30, 0.2f, false}}},
    };
    // In the last case the averages are 20, then 21 / 2 = 10.5, still fast, then -9 / 3 = -3,
    // whose magnitude of 3 is slow, so it stops at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AverageVelocity v;
        v.timeToFullStop = c.timeToFullStop;
        for (const Sample& s : c.samples) {
            v.Register({s.speed, 0, 0}, s.time);
            EXPECT_EQ(v.IsMoving(), s.moving) << "at " << s.time;
        }
    }
}

TEST(AverageVelocity, AFullStopAndRestartForgetTheSamples) {
    AverageVelocity v;
    v.timeToFullStop = -1;
    v.Register({50, 0, 0}, 0);
    v.Register({-48, 0, 0}, 1);  // the average drops to 1
    EXPECT_FALSE(v.IsMoving());
    v.Register({12, 0, 0}, 2);
    // Had the earlier samples stayed, the average would be (50 - 48 + 12) / 3, about 4.7.
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), 12);  // the 50 is gone
    EXPECT_TRUE(v.IsMoving());
    v.Restart();
    EXPECT_FALSE(v.IsMoving());
    v.Register({4, 0, 0}, 3);
    // The 12 from before the restart would have made this 8.
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), 4);
}

TEST(AverageVelocity, ANewSampleCountStartsAFreshRing) {
    AverageVelocity v;
    for (int i = 0; i < 7; ++i)
        v.Register({100, 0, 0}, static_cast<float>(i));
    v.precision = 3;
    v.Register({3, 0, 0}, 8);
    // Keeping two of the old samples would give about 67.7 instead of 3.
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), 3);
    v.precision = 0;  // taken as one sample
    v.Register({5, 0, 0}, 9);
    v.Register({7, 0, 0}, 10);
    // With one slot the 7 replaces the 5; averaging both would give 6.
    EXPECT_FLOAT_EQ(v.VelocityMagnitude(), 7);
}

}  // namespace
