/*
 * Checks that random streams can be replayed and that their results keep to the promised ranges
 * and distributions. RandomGenerator is a separate stream per object, while Random is one shared
 * stream behind static functions, so tests that use Random set its seed or state before relying on
 * its values. Fixed seeds make even the statistical checks repeatable. To hit the ends of a range
 * exactly, StateDrawing builds a state backwards from the wanted draw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <type_traits>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"

using engine::Color;
using engine::Random;
using engine::RandomGenerator;
using engine::Vector3;

namespace {

// A state whose next draw is exactly bits. With s3 = 0 the draw is t ^ (t >> 8) for
// t = s0 ^ (s0 << 11); both steps invert in closed form.
RandomGenerator::State StateDrawing(std::uint32_t bits) {
    // Undoes t ^ (t >> 8). The shifts go on in steps of 8 until 32, where nothing of a 32-bit word
    // is left.
    const std::uint32_t t = bits ^ (bits >> 8) ^ (bits >> 16) ^ (bits >> 24);
    // Undoes the left shift by 11 in the same way; a third term would shift by 33 and drop out.
    const std::uint32_t s0 = t ^ (t << 11) ^ (t << 22);
    // The two middle words do not enter the next draw. Being nonzero, they also keep the state
    // from being all zeros when bits is 0, a state an xorshift generator can never leave.
    return {s0, 12345u, 67890u, 0u};
}

// Mixes float, int, sphere and rotation draws, so that two streams match only if the different
// kinds of draw use up the generator alike. The generator is taken by reference and has moved on
// when this returns.
std::vector<float> Draws(RandomGenerator& random) {
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(random.value());
        draws.push_back(static_cast<float>(random.Range(0, 1000)));
        draws.push_back(random.onUnitSphere().x);
        draws.push_back(random.rotation().w);
    }
    return draws;
}

TEST(Random, TheSameSeedReplaysTheSameStream) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator other(43);
    const std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(other));

    // Seeding the shared stream like a private one must give the same values, which ties the two
    // interfaces together.
    Random::InitState(42);
    RandomGenerator reference(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::value(), reference.value());
    }
}

TEST(Random, SavedStateReplaysFromThatPoint) {
    Random::InitState(7);
    // Moves away from the seed first, so that restoring the state cannot be confused with seeding
    // again.
    for (int i = 0; i < 5; ++i) {
        Random::value();
    }
    const Random::State saved = Random::state();
    std::vector<float> before;
    for (int i = 0; i < 10; ++i) {
        before.push_back(Random::Range(-5.0f, 5.0f));
    }
    Random::SetState(saved);
    std::vector<float> after;
    for (int i = 0; i < 10; ++i) {
        after.push_back(Random::Range(-5.0f, 5.0f));
    }
    EXPECT_EQ(before, after);

    // A private stream is not disturbed by draws from the shared one.
    RandomGenerator mine(11);
    RandomGenerator reference(11);
    for (int i = 0; i < 10; ++i) {
        // Draws from the shared stream between the private ones; if they had state in common, mine
        // would fall out of step with reference.
        Random::value();
        EXPECT_EQ(mine.value(), reference.value());
    }
}

TEST(Random, FloatRangeReachesBothEndsAndStaysBetweenThem) {
    struct Range {
        float min, max;
    };
    // Ranges where min + (max - min) * t misses max at t = 1, or (1 - t) * min + t * max misses a
    // degenerate range, in float.
    const std::vector<Range> ranges = {{0.1f, 0.7f},        {-7.3f, 0.2f}, {0.7f, -0.1f},
                                       {1e6f, 1e6f + 1.0f}, {0.1f, 0.1f},  {3.3f, 3.3f}};
    RandomGenerator random(1);
    // Confirms that the crafted states really produce 0 and 1. Without that, the checks of the
    // range ends below would prove nothing.
    random.SetState(StateDrawing(0));
    ASSERT_EQ(random.value(), 0.0f);
    random.SetState(StateDrawing(0x7FFFFFu));
    ASSERT_EQ(random.value(), 1.0f);
    for (const Range& r : ranges) {
        random.SetState(StateDrawing(0));
        EXPECT_EQ(random.Range(r.min, r.max), r.min);
        random.SetState(StateDrawing(0x7FFFFFu));
        EXPECT_EQ(random.Range(r.min, r.max), r.max);
        // Returns to an ordinary stream after the crafted state, for the bulk draws.
        random.InitState(5);
        // One range is given in reverse, 0.7 to -0.1, so the bounds are sorted before comparing.
        const float low = r.min < r.max ? r.min : r.max;
        const float high = r.min < r.max ? r.max : r.min;
        for (int i = 0; i < 10000; ++i) {
            const float v = random.Range(r.min, r.max);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
        }
    }
    static_assert(std::is_same_v<decltype(Random::Range(0, 1.5f)), float>);
    static_assert(std::is_same_v<decltype(Random::Range(0, 10)), int>);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    struct Case {
        int min, max;
        std::set<int> values;
    };
    // The first argument can be drawn and the second cannot, also in reverse: 5 to 1 gives 5, 4, 3
    // and 2. When both are equal that single value is returned.
    const std::vector<Case> cases = {
        {0, 5, {0, 1, 2, 3, 4}},
        {-3, 3, {-3, -2, -1, 0, 1, 2}},
        {5, 5, {5}},
        {5, 1, {2, 3, 4, 5}},
    };
    RandomGenerator random(3);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_TRUE(c.values.count(v)) << v << " from Range(" << c.min << ", " << c.max << ")";
            seen.insert(v);
        }
        // The assertion in the loop catches values that do not belong; this comparison catches
        // those that never came up. With at most six values, 1000 draws leave practically no
        // chance of missing one.
        EXPECT_EQ(seen, c.values) << "Range(" << c.min << ", " << c.max << ")";
    }
}

TEST(Random, GeometricDrawsAreUniform) {
    RandomGenerator random(9);
    // With 20000 samples the spread of a share near 0.25 is about 0.003, so the tolerance of 0.02
    // used below leaves ample room for chance.
    const int n = 20000;
    int innerDisc = 0;
    int innerBall = 0;
    int sphereCap = 0;
    int rotatedCap = 0;
    for (int i = 0; i < n; ++i) {
        const float disc = random.insideUnitCircle().magnitude();
        const float ball = random.insideUnitSphere().magnitude();
        const Vector3 onSphere = random.onUnitSphere();
        const engine::Quaternion q = random.rotationUniform();
        ASSERT_LE(disc, 1.0f + 1e-6f);
        ASSERT_LE(ball, 1.0f + 1e-6f);
        ASSERT_NEAR(onSphere.magnitude(), 1.0f, 1e-5f);
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Each comparison adds 0 or 1. Half the radius holds 0.5 squared of the disc and 0.5 cubed
        // of the ball, while a radius drawn evenly would put half the points there. On a sphere,
        // area grows evenly with height, so the cap above 0.5 has (1 - 0.5) / 2 of it.
        innerDisc += disc < 0.5f;
        innerBall += ball < 0.5f;
        sphereCap += onSphere.z > 0.5f;
        // Turning a fixed vector by uniform rotations must spread it evenly over the sphere, so
        // the same share applies.
        rotatedCap += (q * Vector3::forward).z > 0.5f;
    }
    // Shares of area or volume: a quarter of the disc, an eighth of the ball, a quarter of the
    // sphere's surface above z = 0.5.
    EXPECT_NEAR(innerDisc / static_cast<float>(n), 0.25f, 0.02f);
    EXPECT_NEAR(innerBall / static_cast<float>(n), 0.125f, 0.02f);
    EXPECT_NEAR(sphereCap / static_cast<float>(n), 0.25f, 0.02f);
    EXPECT_NEAR(rotatedCap / static_cast<float>(n), 0.25f, 0.02f);
}

TEST(Random, ColorHsvDrawsWithinTheRanges) {
    RandomGenerator random(4);
    // With both ends of each range equal nothing is left to chance: hue 0 at full saturation and
    // value is pure red.
    EXPECT_EQ(random.ColorHSV(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f), Color::red);
    for (int i = 0; i < 100; ++i) {
        const Color c = random.ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.2f, 0.4f, 0.5f, 0.5f);
        // In HSV the value equals the largest of the three colour components, so it can be read
        // back without converting the colour.
        ASSERT_GE(c.maxColorComponent(), 0.2f - 1e-6f);
        ASSERT_LE(c.maxColorComponent(), 0.4f + 1e-6f);
        ASSERT_EQ(c.a, 0.5f);
    }
}

}  // namespace
