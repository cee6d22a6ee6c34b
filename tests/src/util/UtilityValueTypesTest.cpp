/*
 * Exercises small value types and numeric helpers: drifting numbers, chances, curves, running
 * statistics, weighted draws, points, directions, distances, unsigned maths and a list of named
 * entries. Exact results are compared where the arithmetic is fixed. Where random draws are
 * involved, the tests check bounds or wide hit counts after seeding, either through the shared
 * engine generator or through one handed to the object. Only the time-based test needs a runtime,
 * to advance the clock between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector3.h"
#include "src/util/AutoEnum.h"
#include "src/util/Directional.h"
#include "src/util/Distance.h"
#include "src/util/MathU.h"
#include "src/util/MinMaxCurve.h"
#include "src/util/MutatingFloat.h"
#include "src/util/MutatingInt.h"
#include "src/util/Percentage.h"
#include "src/util/Point2DDirection.h"
#include "src/util/Point3D.h"
#include "src/util/RunningStat.h"
#include "src/util/ScaledCurve.h"
#include "src/util/WeightedRandom.h"

namespace Quillmere {
namespace {

using engine::Vector3;

// The third argument is the share of the way covered per call. Left out, the value lands on the
// draw at once, as the first result already lies within 2 to 4; at zero it stays at its initial 0.
TEST(UtilityMutating, FloatStepsPartOfTheWayTowardsADrawInsideTheRange) {
    engine::Random::InitState(11);
    MutatingFloat jumping(2.0f, 4.0f);
    MutatingFloat frozen(2.0f, 4.0f, 0.0f);
    MutatingFloat halfway(10.0f, 10.0f, 0.5f);
    for (int i = 0; i < 50; ++i) {
        const float v = jumping.Mutate();
        EXPECT_GE(v, 2.0f);
        EXPECT_LE(v, 4.0f);
        EXPECT_EQ(static_cast<float>(jumping), v);
        EXPECT_EQ(frozen.Mutate(), 0.0f);
    }
    // A range of 10 to 10 fixes the draw, so the value goes from 0 to 5. The next goal is 5 + 0.5
    // * 5 = 7.5, and MutateGoal reports it without storing it, as the following check shows.
    EXPECT_EQ(halfway.Mutate(), 5.0f);
    EXPECT_EQ(halfway.MutateGoal(), 7.5f);
    EXPECT_EQ(halfway.GetValue(), 5.0f);
}

TEST(UtilityMutating, FloatGlidesTowardsItsGoalAtItsSpeedAndPicksTheNextOnArrival) {
    // The simulated clock advances 0.1 per step, so at speed 2 a call may move the value by 0.2 at
    // most, whatever the real running time.
    engine::Runtime rt{engine::RuntimeOptions{engine::ClockMode::Simulated, 0.1}};
    rt.Step();
    engine::Random::InitState(3);
    MutatingFloat drift(5.0f, 6.0f);
    drift.speed = 2.0f;
    // The first call has no goal yet and picks one, instead of running off after not-a-number.
    float previous = drift.value;
    std::set<float> goals;
    for (int i = 0; i < 200; ++i) {
        const float v = drift.MutateOverTime();
        EXPECT_LE(std::abs(v - previous), 0.2f + 1e-5f);
        EXPECT_FALSE(std::isnan(drift.newValue));
        goals.insert(drift.newValue);
        previous = v;
        rt.Step();
    }
    // The value starts outside the range and needs about 25 calls to reach 5. The bounds are
    // therefore checked after the loop, when it has long arrived.
    EXPECT_GE(drift.value, 5.0f);
    EXPECT_LE(drift.value, 6.0f);
    // Seeing more than two goals proves that a new one is picked on arrival instead of the value
    // resting at the first.
    EXPECT_GT(goals.size(), 2u);
}

// The lower bound is inclusive and the upper one exclusive, while the step limit includes both
// ends: -3 and 3 must each turn up within the 300 calls.
TEST(UtilityMutating, IntMovesAtMostItsStepAndStaysInTheRange) {
    engine::Random::InitState(5);
    MutatingInt wander(0, 100, 3);
    wander.value = 50;
    std::set<int> steps;
    for (int i = 0; i < 300; ++i) {
        const int before = wander.value;
        const int v = wander.Mutate();
        EXPECT_LE(std::abs(v - before), 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 100);
        steps.insert(v - before);
    }
    EXPECT_TRUE(steps.count(3) && steps.count(-3));
    // Value and step both sit at the largest int, so adding them in int would overflow; the result
    // must still not be negative.
    MutatingInt edge(0, 10, std::numeric_limits<int>::max());
    edge.value = std::numeric_limits<int>::max();
    EXPECT_GE(edge.Mutate(), 0);
}

// Halves go to the even neighbour: 0.125 gives 12.5 and then 12, while 0.375 gives 37.5 and then
// 38.
TEST(UtilityPercentage, PercentRoundsHalvesToEvenAndRollsAgainstTheChance) {
    struct Case {
        float chance;
        int percent;
    };
    const std::vector<Case> cases = {
        {0.5f, 50}, {0.125f, 12}, {0.375f, 38}, {0.07f, 7}, {1.0f, 100}, {0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        Percentage p;
        p.chance = c.chance;
        EXPECT_EQ(p.Percent(), c.percent);
    }
    EXPECT_FLOAT_EQ(Percentage().chance, 0.5f);
    // The constructor takes whole percent, whereas the field stores a fraction.
    EXPECT_FLOAT_EQ(Percentage(25).chance, 0.25f);
    Percentage set;
    set.SetPercent(80);
    EXPECT_FLOAT_EQ(set.chance, 0.8f);
    EXPECT_EQ(Percentage::MaxPercentage, 100);

    engine::Random::InitState(8);
    const Percentage always(100);
    const Percentage half(50);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        EXPECT_TRUE(always.Roll());
        hits += half.Roll() ? 1 : 0;
    }
    // About 200 hits are expected from 400 rolls at one half; the limits are wide enough not to
    // depend on the exact random sequence.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 300);
}

TEST(UtilityCurves, ScaledCurveScalesItsCurve) {
    // The default curve falls from 1 to 0 over one unit of time. The scale multiplies the curve's
    // value and not its time: 0.5 * 4 = 2.
    ScaledCurve falling;
    EXPECT_FLOAT_EQ(falling.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(falling.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(falling.EndTime(), 1.0f);
    falling.scale = 4.0f;
    EXPECT_FLOAT_EQ(falling.Evaluate(0.5f), 2.0f);

    const ScaledCurve line(2.0f, 4.0f, 10.0f);
    // Time 2 is halfway to the end time 4, so the value is halfway between 2 and 10.
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 6.0f);
    EXPECT_FLOAT_EQ(line.EndTime(), 4.0f);

    // The keys are given out of time order. The end time must come from the latest key, at 3, and
    // not from the one listed last.
    const ScaledCurve keyed({{0.0f, 0.0f}, {3.0f, 1.0f}, {1.0f, 5.0f}});
    EXPECT_FLOAT_EQ(keyed.EndTime(), 3.0f);
    EXPECT_FLOAT_EQ(keyed.Evaluate(1.0f), 5.0f);
}

// The upper curve stays above the lower one by 1 at the start and nearly 2 at the end, so each
// draw has a real interval to fall in.
TEST(UtilityCurves, MinMaxCurveDrawsBetweenBothCurves) {
    engine::Random::InitState(2);
    MinMaxCurve spread;
    spread.min = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    spread.max = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 12.0f);
    for (int i = 0; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        const float v = spread.GetRandom(t);
        EXPECT_GE(v, spread.min.Evaluate(t));
        EXPECT_LE(v, spread.max.Evaluate(t));
    }
}

TEST(UtilityRunningStat, MeanAndSampleVariance) {
    RunningStat stat;
    EXPECT_EQ(stat.Mean(), 0.0);
    EXPECT_EQ(stat.Variance(), 0.0);
    stat.Push(3.0);
    EXPECT_EQ(stat.Mean(), 3.0);
    // The sample variance divides by one less than the count, so a single value needs its own
    // answer of 0 instead of 0 / 0.
    EXPECT_EQ(stat.Variance(), 0.0);
    stat.Clear();
    for (double x : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0})
        stat.Push(x);
    EXPECT_EQ(stat.NumDataValues(), 8);
    EXPECT_DOUBLE_EQ(stat.Mean(), 5.0);
    // The squared deviations from 5 add up to 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 = 32, divided by 7. A
    // 3 surviving Clear would shift both mean and variance.
    EXPECT_DOUBLE_EQ(stat.Variance(), 32.0 / 7.0);
    EXPECT_DOUBLE_EQ(stat.StandardDeviation(), std::sqrt(32.0 / 7.0));
    // Large offsets, where a plain sum of squares loses everything.
    RunningStat shifted;
    for (double x : {1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16})
        shifted.Push(x);
    // Around the mean 1e9 + 10 the deviations are -6, -3, 3 and 6, giving 90 / 3 = 30. The squares
    // of the raw values are near 1e18, beyond what a double holds exactly.
    EXPECT_DOUBLE_EQ(shifted.Variance(), 30.0);
}

TEST(UtilityWeightedRandom, DrawsOnlyWeightedIndicesAndMinusOneWithoutWeight) {
    // Without any weight there is no index to draw, and -1 reports that for zero weights and for
    // an empty list alike.
    EXPECT_EQ(WeightedRandom({0, 0}).Next(), -1);
    EXPECT_EQ(WeightedRandom({}).Next(), -1);
    WeightedRandom only({0, 5, 0}, engine::RandomGenerator(1));
    EXPECT_EQ(only.totalValue, 5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(only.Next(), 1);

    // Each object draws from its own generator, so equal seeds give equal sequences even when the
    // calls alternate. Index 0 holds 3 of 4 weight units, about 300 of 400 draws.
    WeightedRandom first({3, 1}, engine::RandomGenerator(4));
    WeightedRandom second({3, 1}, engine::RandomGenerator(4));
    int zeros = 0;
    for (int i = 0; i < 400; ++i) {
        const int index = first.Next();
        EXPECT_EQ(second.Next(), index);
        zeros += index == 0 ? 1 : 0;
    }
    EXPECT_GT(zeros, 250);
    EXPECT_LT(zeros, 350);
}

// This is not the negation of equality: (1, 5, 6) against (1, 2, 3) gives false because x matches,
// although the points differ.
TEST(UtilityPoints, NotEqualsNeedsEveryCoordinateToDiffer) {
    struct Case {
        Point3D other;
        bool notEquals;
    };
    const Point3D p(1, 2, 3);
    const std::vector<Case> cases = {
        {{4, 5, 6}, true},  {{1, 5, 6}, false}, {{4, 2, 6}, false},
        {{4, 5, 3}, false}, {{1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << c.other.y << c.other.z);
        EXPECT_EQ(p.NotEquals(c.other), c.notEquals);
    }
    Point3D moved = p;
    moved.Set(-1, 0, 2);
    EXPECT_TRUE(moved.ToVector3(Vector3(0.5f, 0.5f, 0.5f)).Equals(Vector3(-0.5f, 0.5f, 2.5f)));
}

// Passing true to ClockWise reverses the turn. Invalid and the unlisted value 9 behave alike:
// turns give Invalid, the vector is zero and the point stays put, yet the opposite is Down.
TEST(UtilityDirections, TurningReversingAndStepping) {
    struct Case {
        Direction d;
        Direction opposite;
        Direction clockwise;
        Direction counter;
        Vector3 vector;
        Point2D shifted;  // from (5, 5)
    };
    const std::vector<Case> cases = {
        {Direction::Left, Direction::Right, Direction::Up, Direction::Down, Vector3::left, {4, 5}},
        {Direction::Up, Direction::Down, Direction::Right, Direction::Left, Vector3::up, {5, 6}},
        {Direction::Right, Direction::Left, Direction::Down, Direction::Up, Vector3::right, {6, 5}},
        {Direction::Down, Direction::Up, Direction::Left, Direction::Right, Vector3::down, {5, 4}},
        {Direction::Invalid,
         Direction::Down,
         Direction::Invalid,
         Direction::Invalid,
         Vector3::zero,
         {5, 5}},
        {static_cast<Direction>(9),
         Direction::Down,
         Direction::Invalid,
         Direction::Invalid,
         Vector3::zero,
         {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.d));
        EXPECT_EQ(Directional::GetOpposite(c.d), c.opposite);
        EXPECT_EQ(Directional::ClockWise(c.d), c.clockwise);
        EXPECT_EQ(Directional::ClockWise(c.d, false), c.clockwise);
        EXPECT_EQ(Directional::CounterClockWise(c.d), c.counter);
        EXPECT_EQ(Directional::ClockWise(c.d, true), c.counter);
        EXPECT_TRUE(Directional::ToVector(c.d).Equals(c.vector));
        EXPECT_EQ(Point2DDirection::ShiftPoint(Point2D(5, 5), c.d), c.shifted);
    }
}

// The points form a 3-4-5 triangle, so the distance is exactly 5. IsInSqrRange expects a limit
// that is already squared, 25 here.
TEST(UtilityDistance, RangeChecksIncludeTheBoundary) {
    const Vector3 a(0, 0, 0);
    const Vector3 b(3, 4, 0);
    EXPECT_TRUE(Distance::IsInRange(a, b, 5.0f));
    EXPECT_FALSE(Distance::IsInRange(a, b, 4.99f));
    EXPECT_TRUE(Distance::IsInSqrRange(a, b, 25.0f));
    EXPECT_FALSE(Distance::IsInSqrRange(a, b, 24.9f));
    EXPECT_TRUE(Distance::IsInRange(engine::Vector2(1, 1), engine::Vector2(1, 3), 2.0f));
}

// Halves round to even, and values outside the range are clamped: negatives and not-a-number give
// 0, and 2^64 or more gives the maximum. The case 1e19 fits the unsigned type but exceeds the
// signed 64-bit range.
TEST(UtilityMathU, UnsignedConversionsAndInterpolation) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct ToULongCase {
        double d;
        std::uint64_t expected;
    };
    const std::vector<ToULongCase> conversions = {
        {2.5, 2},
        {3.5, 4},
        {2.4999, 2},
        {1e19, 10000000000000000000ull},
        {0.5, 0},
        {1.5, 2},
        {18446744073709551616.0, kMax},
        {1e30, kMax},
        {-3.0, 0},
        {std::nan(""), 0},
    };
    for (const ToULongCase& c : conversions) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(MathU::ToULong(c.d), c.expected);
        EXPECT_EQ(MathU::RoundToInt(c.d), c.expected);
    }

    EXPECT_EQ(MathU::Lerp(10, 20, -1.0), 10u);
    EXPECT_EQ(MathU::Lerp(10, 20, 0.0), 10u);
    EXPECT_EQ(MathU::Lerp(10, 20, 0.55), 15u);  // 15.5 truncated
    EXPECT_EQ(MathU::Lerp(10, 20, 1.0), 20u);
    // With descending ends, a plain unsigned 10 - 20 would wrap round to a huge number.
    EXPECT_EQ(MathU::Lerp(20, 10, 0.5), 15u);
    // As doubles, kMax - 1 and kMax both become 2^64, so the result has to be capped on the way
    // back.
    EXPECT_EQ(MathU::Lerp(kMax - 1, kMax, 0.5), kMax);

    EXPECT_EQ(MathU::InverseLerp(10, 20, 5), 0.0);
    EXPECT_EQ(MathU::InverseLerp(10, 20, 15), 0.5);
    EXPECT_EQ(MathU::InverseLerp(10, 20, 25), 1.0);
    // Equal ends would mean dividing by zero; the answer is 0 instead.
    EXPECT_EQ(MathU::InverseLerp(10, 10, 10), 0.0);
}

TEST(UtilityAutoEnum, RebuildKeepsMatchingEntriesAndNumbersThemByName) {
    AutoEnum shakes;
    EXPECT_EQ(shakes.Count(), 0);
    shakes.Add({true, "small", 0});
    shakes.Add({false, "gone", 1});
    shakes.Add({true, "large", 2});
    EXPECT_EQ(EnumEntry{}.ID, std::numeric_limits<int>::min());

    const std::vector<std::string> names = {"large", "medium", "small"};
    // "gone" is not among the names and is dropped. "small" keeps its first place but is
    // renumbered to 2, its index in the list, so an ID is not an index into the entries.
    shakes.RebuildFrom(names);
    ASSERT_EQ(shakes.Count(), 3);
    std::vector<std::string> order;
    for (const EnumEntry& e : shakes)
        order.push_back(e.name + "=" + std::to_string(e.ID));
    // Kept entries stay where they were and take their name's position; new names go last.
    EXPECT_EQ(order, (std::vector<std::string>{"small=2", "large=0", "medium=1"}));
    EXPECT_FALSE(shakes[0].name.empty());
    EXPECT_TRUE(shakes[2].inUse);

    // Indexing gives access to the stored entry itself, so the new name is still there on the next
    // read.
    shakes[1].name = "huge";
    EXPECT_EQ(shakes[1].name, "huge");
    EXPECT_THROW((void)shakes[3], std::out_of_range);

    // A name listed twice must not read past the entries.
    const std::vector<std::string> repeated = {"small", "small"};
    shakes.RebuildFrom(repeated);
    ASSERT_EQ(shakes.Count(), 1);
    // Both occurrences match the one kept entry, and the later position, 1, is the ID that
    // remains.
    EXPECT_EQ(shakes[0].ID, 1);
}

}  // namespace
}  // namespace Quillmere
