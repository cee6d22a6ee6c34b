/*
 * Checks a keyframe curve: evaluating it between and outside its keys, editing the keys, and
 * smoothing tangents. Evaluation finds the segment around a time and blends its two keys with
 * their tangents, after a wrap mode has mapped times outside the keys. Editing keeps the keys
 * sorted with no two at the same time, so an index can change with an edit, and the returned index
 * tells where the key ended up.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

// As an outgoing tangent it makes the segment a step: the left key's value holds until the next
// key's time.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct EvaluateCase {
    std::string name;
    AnimationCurve curve;
    float time;
    float expected;
};

// Tangents are slopes per second, while the fraction s runs from 0 to 1, so segment length
// matters. EaseInOut from 10 to 20 over two seconds at time 0.5 has s = 0.25 and gives 10 + 10 *
// 0.15625 = 11.5625. The edge cases fix that a curve without keys gives 0, that a single key gives
// its value at a far-off time, and that Linear with two equal times gives the first value.
TEST(AnimationCurve, EvaluatesHermiteSegments) {
    // Expected values worked out by hand from the Hermite basis; s is the segment fraction.
    const std::vector<EvaluateCase> cases = {
        {"linear midpoint", AnimationCurve::Linear(0, 0, 1, 1), 0.5f, 0.5f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear over two seconds", AnimationCurve::Linear(0, 10, 2, 20), 0.5f, 12.5f},
        {"ease midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // 3s^2 - 2s^3 at s = 0.25
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease over two seconds", AnimationCurve::EaseInOut(0, 10, 2, 20), 0.5f, 11.5625f},
        // out tangent 2/s over a 2 s segment: m0 = 4; at s = 0.5: 0.125 * 4 + 0.5 * 1
        {"tangents scale with duration", AnimationCurve{Keyframe(0, 0, 0, 2), Keyframe(2, 1)}, 1.0f,
         1.0f},
        {"second segment", AnimationCurve{Keyframe(0, 0), Keyframe(1, 4), Keyframe(3, 0)}, 2.0f,
         2.0f},
        {"before the first key", AnimationCurve::Linear(0, 0, 1, 1), -1.0f, 0.0f},
        {"after the last key", AnimationCurve::Linear(0, 0, 1, 1), 2.0f, 1.0f},
        {"on the last key", AnimationCurve::Linear(0, 0, 1, 1), 1.0f, 1.0f},
        {"single key", AnimationCurve{Keyframe(5, 3)}, -100.0f, 3.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
        {"constant", AnimationCurve::Constant(0, 1, 5), 0.5f, 5.0f},
        {"stepped holds", AnimationCurve{Keyframe(0, 1, 0, kInfinity), Keyframe(1, 2)}, 0.99f,
         1.0f},
        {"stepped arrives", AnimationCurve{Keyframe(0, 1, 0, kInfinity), Keyframe(1, 2)}, 1.0f,
         2.0f},
        {"degenerate linear", AnimationCurve::Linear(2, 7, 2, 9), 2.0f, 7.0f},
    };
    for (const EvaluateCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

struct WrapCase {
    WrapMode mode;
    float time;
    float expected;
};

// The keys span 2 seconds. Loop takes 3.5 to 1.5, which gives 0.25, and 0.5 to 2.5, which gives
// 0.75. PingPong mirrors at the ends: 3.5 becomes 2.5, and 6.0 is 5 past the start, 1 into a new
// period of 4, which gives 0.5.
TEST(AnimationCurve, WrapModesMapTimesOutsideTheKeys) {
    // A line from (1, 0) to (3, 1): value = (t - 1) / 2 inside.
    const std::vector<WrapCase> cases = {
        {WrapMode::Clamp, 4.0f, 1.0f},     {WrapMode::Clamp, -4.0f, 0.0f},
        {WrapMode::Loop, 3.5f, 0.25f},     {WrapMode::Loop, 0.5f, 0.75f},
        {WrapMode::Loop, 7.0f, 0.0f},      {WrapMode::PingPong, 3.5f, 0.75f},
        {WrapMode::PingPong, 0.5f, 0.25f}, {WrapMode::PingPong, 6.0f, 0.5f},
    };
    for (const WrapCase& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 1);
        // Both sides get the mode, so one table can hold times before and after the keys.
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
    AnimationCurve mixed = AnimationCurve::Linear(1, 0, 3, 1);
    mixed.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(mixed.Evaluate(-5.0f), 0.0f);
    EXPECT_NEAR(mixed.Evaluate(3.5f), 0.25f, 1e-5f);
}

TEST(AnimationCurve, KeysStaySortedWithOnePerTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    // A key at an occupied time is refused with -1, and the existing value 10 stays.
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 99.0f)), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[1].value, 10.0f);
    // The key lies on a line of slope 10 between its neighbours, yet its tangent is 0: AddKey does
    // not fit tangents.
    EXPECT_EQ(curve[1].outTangent, 0.0f);

    // Moving the first key past the others sorts it to the end, so the old index 0 now names the
    // key at time 1.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve[2].value, 30.0f);
    // Onto an occupied time: the key keeps its old time and takes the rest.
    EXPECT_EQ(curve.MoveKey(2, Keyframe(1.0f, 31.0f)), 2);
    EXPECT_EQ(curve[2].time, 3.0f);
    EXPECT_EQ(curve[2].value, 31.0f);

    curve.RemoveKey(0);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 2.0f);

    // The keys are sorted, and of two with the same time the one given first wins: (5, 1) stays
    // and (5, 3) is dropped.
    curve.SetKeys({Keyframe(5, 1), Keyframe(4, 2), Keyframe(5, 3), Keyframe(4.5f, 4)});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0], Keyframe(4, 2));
    EXPECT_EQ(curve[1], Keyframe(4.5f, 4));
    EXPECT_EQ(curve[2], Keyframe(5, 1));
}

// The slopes are (1 - 0) / 1 = 1 and (5 - 1) / 2 = 2. Weight 0 averages them to 1.5, weight 1
// takes the incoming slope alone and -1 the outgoing one.
TEST(AnimationCurve, SmoothTangentsBlendTheNeighbouringSlopes) {
    struct Case {
        float weight;
        float expected;
    };
    // Slope 1 into the middle key, 2 out of it.
    for (const Case& c : {Case{0.0f, 1.5f}, Case{1.0f, 1.0f}, Case{-1.0f, 2.0f}}) {
        AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 5)};
        curve.SmoothTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve[1].inTangent, c.expected) << c.weight;
        EXPECT_FLOAT_EQ(curve[1].outTangent, c.expected) << c.weight;
    }
    AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 5)};
    // The last key has no outgoing segment, so it takes the incoming slope of 2 whole instead of
    // averaging it with zero.
    curve.SmoothTangents(2, 0.0f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 2.0f);
}

}  // namespace
