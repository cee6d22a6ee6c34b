/*
 * Checks the scalar maths of Mathf: rounding, conversion to int, comparison, interpolation,
 * wrapping, angles, damping, powers of two, colour curves and noise. Many tests walk a table of
 * inputs and expected results and stream the input into the failure message, so that a broken row
 * can be told from its neighbours. Results that must be one particular float are compared exactly;
 * the others get a tolerance. The tests share no data, but the damping tests must carry one
 * velocity variable from call to call, since SmoothDamp updates it by reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

struct Rounding {
    float value;
    float expected;
};

TEST(Mathf, RoundTakesHalvesToTheEvenNeighbour) {
    // The last two rows sit where adding 0.5 and flooring goes wrong. At 10000001 floats are whole
    // numbers, so the sum would round to 10000002; 8388607.5 is the last tie a float can hold, and
    // it goes up because 8388608 is the even neighbour.
    const std::vector<Rounding> cases = {
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-2.5f, -2.0f},
        {-3.5f, -4.0f},
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.4f, 2.0f},
        {2.6f, 3.0f},
        {-2.6f, -3.0f},
        {-0.4f, 0.0f},
        {1e7f + 1.0f, 1e7f + 1.0f},
        {8388607.5f, 8388608.0f},
    };
    for (const Rounding& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
        // The cast is applied to the expected whole number, not to the input, so truncation cannot
        // hide a rounding error.
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(Mathf, FloatToIntConversionsFloorCeilAndSaturate) {
    // Floor goes towards minus infinity, whereas a plain cast of -0.5 would drop the fraction and
    // give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // Out of range would be undefined as a plain cast.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int>::min());
    // NaN has no nearer end of the int range to saturate to, so it needs its own result, 0.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The rows bracket a relative tolerance: a gap of 0.5 passes at 1e6, yet 1e-5 is too much at
    // 1. Next to zero a relative tolerance shrinks to nothing, so a tiny absolute one has to make
    // Epsilon equal to 0 while still rejecting 1e-40.
    const std::vector<Case> cases = {
        {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.00001f, false},      {0.0f, 0.0f, true},
        {0.0f, Mathf::Epsilon, true}, {0.0f, 1e-40f, false},        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},   {-1.0f, -1.0f - 1e-7f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(Mathf, MixedArgumentsPromoteToFloat) {
    // These are checked at compile time. If the int bounds decided the type, 0.5 would be
    // truncated to 0 before clamping.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 2.5f)), float>);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0, 1), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min(3, -2), -2);
}

TEST(Mathf, ClampLerpAndInverseLerpEdges) {
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Reversed ends still work because both differences change sign: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends would divide zero by zero; the result is fixed at 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, and ten times that is exact in float.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, 1.0f, 2.0f}), 1.0f);
    EXPECT_EQ(Mathf::Max({4, 9, 2}), 9);
    // The list type is spelled out because bare braces give the compiler no element type to
    // deduce. An empty list yields 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

// Expected results for one t and length. Repeat jumps back to 0 on reaching length, while PingPong
// turns round there and needs twice the length for a full cycle: at t = 370 and length 360 they
// give 10 and 720 - 370 = 350.
struct Periodic {
    float t, length, repeat, pingPong;
};

TEST(Mathf, RepeatAndPingPongWrap) {
    const std::vector<Periodic> cases = {
        {0.0f, 2.0f, 0.0f, 0.0f},  {1.0f, 2.0f, 1.0f, 1.0f},        {2.0f, 2.0f, 0.0f, 2.0f},
        {3.0f, 2.0f, 1.0f, 1.0f},  {4.0f, 2.0f, 0.0f, 0.0f},        {5.0f, 2.0f, 1.0f, 1.0f},
        {-0.5f, 2.0f, 1.5f, 0.5f}, {370.0f, 360.0f, 10.0f, 350.0f}, {-10.0f, 360.0f, 350.0f, 10.0f},
    };
    for (const Periodic& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " / " << c.length;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t << " / " << c.length;
    }
}

TEST(Mathf, AnglesTakeTheShorterWayRound) {
    struct Case {
        float current, target, delta;
    };
    // The difference is brought into (-180, 180]: 270 becomes 270 - 360 = -90, and a half turn
    // comes out as +180 whichever way it was written. Whole turns, such as 1080, vanish.
    const std::vector<Case> cases = {
        {0.0f, 90.0f, 90.0f},    {0.0f, 270.0f, -90.0f},  {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f},
        {1080.0f, 0.0f, 0.0f},   {-720.0f, 45.0f, 45.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta)
            << c.current << " -> " << c.target;
    }
    // The result continues from the starting angle and is not wrapped: 350 plus half of the 20
    // degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the 20 degrees left returns the target as it was passed, 10 rather than
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, MoveTowardsStopsOnTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float smoothTime, maxSpeed, deltaTime;
    };
    const std::vector<Case> cases = {
        {0.3f, Mathf::Infinity, 1.0f / 60.0f},
        {0.3f, Mathf::Infinity, 0.5f},  // steps longer than the smoothing time
        {0.1f, 4.0f, 1.0f / 30.0f},     // speed-limited
        {0.0f, Mathf::Infinity, 1.0f / 60.0f},
    };
    // Every row starts at rest at 0 and heads for 10. The zero smoothing time must not lead to a
    // division by zero, and the speed-limited row needs at least 2.5 seconds of its 20.
    for (const Case& c : cases) {
        float value = 0.0f;
        float velocity = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            const float next =
                Mathf::SmoothDamp(value, 10.0f, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            // ASSERT ends the test at the first bad frame instead of reporting hundreds that
            // follow from it. A NaN fails here too, since it compares false with everything.
            ASSERT_GE(next, value) << "moved away at frame " << frame;
            ASSERT_LE(next, 10.0f) << "overshot at frame " << frame;
            // The small factor absorbs rounding in the division. With an infinite limit this check
            // cannot fail for a finite step.
            ASSERT_LE((next - value) / c.deltaTime, c.maxSpeed * 1.0001f) << "frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f) << "smoothTime " << c.smoothTime;
    }
}

TEST(Mathf, SmoothDampAtRestWithAPausedClockKeepsAFiniteVelocity) {
    float velocity = 0.0f;
    // With no time passing and no distance to cover, a velocity worked out as distance over time
    // would be 0 / 0. The NaN would stay in the caller's variable and spoil the calls after the
    // pause.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next, closest;
    };
    // Zero and negative values go to 1. A tie goes up, so 6, halfway between 4 and 8, gives 8,
    // while 5 gives 4. The last row is the largest power of two an int can hold.
    const std::vector<Case> cases = {
        {0, false, 1, 1},    {1, true, 1, 1},
        {2, true, 2, 2},     {3, false, 4, 4},
        {5, false, 8, 4},    {6, false, 8, 8},
        {12, false, 16, 16}, {1000, false, 1024, 1024},
        {-4, false, 1, 1},   {1 << 30, true, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(Mathf, GammaConversionsFollowTheSrgbCurveBothWays) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-6f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.5f), 0.7353569f, 1e-6f);
    // Inputs this dark lie on the straight part of the sRGB curve, where the conversion is a
    // division by 12.92 and not a power.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.02f), 0.02f / 12.92f, 1e-9f);
    // The values cover the straight part, the power part and 2.0, which would come back as 1 if
    // either direction clamped.
    for (float v : {0.0f, 0.001f, 0.1f, 0.5f, 0.9f, 1.0f, 2.0f}) {
        EXPECT_NEAR(Mathf::GammaToLinearSpace(Mathf::LinearToGammaSpace(v)), v, 1e-5f) << v;
    }
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndRepeatable) {
    // Gradient noise is zero at whole coordinates, which lands on 0.5 once mapped to the range 0
    // to 1.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(-12.0f, 0.0f), 0.5f);
    // The two start at the opposite ends of the allowed range, so samples within it pull them
    // inwards to the true extremes.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 50; ++j) {
            const float x = i * 0.137f - 10.0f;
            const float y = j * 0.291f - 5.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Bounds the slope: a step of 0.001 may change the value by at most 0.01, so a seam
            // between cells would show up as a jump.
            ASSERT_NEAR(n, Mathf::PerlinNoise(x + 0.001f, y), 0.01f) << x << ", " << y;
            low = Mathf::Min(low, n);
            high = Mathf::Max(high, n);
        }
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // A constant 0.5 would pass the checks above; only this one demands real variation.
    EXPECT_GT(high - low, 0.5f) << "the field barely varies";
}

}  // namespace
