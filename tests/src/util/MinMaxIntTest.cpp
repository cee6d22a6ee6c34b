/*
 * Checks an integer range that can draw a random value, clamp a value and interpolate between its
 * ends. The draw leaves the maximum out, while clamping and interpolation can return it.
 */
#include "src/util/MinMaxInt.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace Quillmere {
namespace {

TEST(MinMaxInt, RandomDrawExcludesTheMaximum) {
    engine::Random::InitState(7);
    const MinMaxInt range(1, 3);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(range.GetRandom());
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    // With equal ends there is nothing below the maximum to draw, and the minimum is returned.
    EXPECT_EQ(MinMaxInt(5, 5).GetRandom(), 5);
}

TEST(MinMaxInt, ClampKeepsValuesInsideBothEnds) {
    const MinMaxInt range(-2, 4);
    EXPECT_EQ(range.Clamp(-3), -2);
    EXPECT_EQ(range.Clamp(-2), -2);
    EXPECT_EQ(range.Clamp(1), 1);
    EXPECT_EQ(range.Clamp(4), 4);
    EXPECT_EQ(range.Clamp(5), 4);
}

TEST(MinMaxInt, LerpRoundsHalvesToEvenAndClampsTheResult) {
    struct Case {
        MinMaxInt range;
        float t;
        int expected;
    };
    // Halves go to the even neighbour: 0..4 at 0.625 is 2.5 and gives 2, at 0.875 it is 3.5 and
    // gives 4.
    const std::vector<Case> cases = {
        {{1, 2}, 0.5f, 2},     // 1.5
        {{2, 3}, 0.5f, 2},     // 2.5
        {{0, 4}, 0.625f, 2},   // 2.5
        {{0, 4}, 0.875f, 4},   // 3.5
        {{-3, -2}, 0.5f, -2},  // -2.5
        {{0, 10}, 0.26f, 3},  {{0, 10}, 1.5f, 10}, {{0, 10}, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.min << ".." << c.range.max << " t=" << c.t);
        EXPECT_EQ(c.range.Lerp(c.t), c.expected);
    }
}

}  // namespace
}  // namespace Quillmere
