/*
 * Checks a float range in two ways, with a table of fixed inputs for clamping, interpolation and
 * bounds, and with seeded random draws that must fill the range without leaving it.
 */
#include "src/util/MinMaxFloat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Random.h"

namespace Quillmere {
namespace {

TEST(MinMaxFloat, ClampLerpInverseLerpAndBounds) {
    const MinMaxFloat range(1, 10);
    struct Case {
        float in, clamp, lerp, inverse;
        bool inBounds;
    };
    // Lerp limits its factor to 0..1: 0.5 gives 1 + 0.5 * 9 = 5.5, while 2 stays at 10.
    // InverseLerp of 5.5 is 4.5 / 9 = 0.5. Both ends count as in bounds.
    const std::vector<Case> cases = {
        {-1.0f, 1.0f, 1.0f, 0.0f, false},       {0.0f, 1.0f, 1.0f, 0.0f, false},
        {0.5f, 1.0f, 5.5f, 0.0f, false},        {1.0f, 1.0f, 10.0f, 0.0f, true},
        {2.0f, 2.0f, 10.0f, 1.0f / 9.0f, true}, {5.5f, 5.5f, 10.0f, 0.5f, true},
        {10.0f, 10.0f, 10.0f, 1.0f, true},      {10.5f, 10.0f, 10.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(range.Clamp(c.in), c.clamp);
        EXPECT_FLOAT_EQ(range.Lerp(c.in), c.lerp);
        EXPECT_FLOAT_EQ(range.InverseLerp(c.in), c.inverse);
        EXPECT_EQ(range.CheckBounds(c.in), c.inBounds);
    }
    // Equal ends leave a width of zero to divide by; the expected answer is 0, not NaN.
    EXPECT_FLOAT_EQ(MinMaxFloat(4, 4).InverseLerp(4), 0.0f);
    EXPECT_FLOAT_EQ(MinMaxFloat().Lerp(0.5f), 0.0f);
}

TEST(MinMaxFloat, RandomDrawsSpreadOverTheWholeRangeAndEveryConversionDrawsAgain) {
    engine::Random::InitState(42);
    const MinMaxFloat range(2, 4);
    std::vector<float> draws;
    for (int i = 0; i < 2000; ++i)
        draws.push_back(i % 2 ? range.GetRandom() : static_cast<float>(range));
    const auto [low, high] = std::minmax_element(draws.begin(), draws.end());
    EXPECT_GE(*low, 2.0f);
    EXPECT_LE(*high, 4.0f);
    // Each 0.05 band is 2.5% of the width, so 2000 even draws all but surely reach both.
    EXPECT_LT(*low, 2.05f);
    EXPECT_GT(*high, 3.95f);
    EXPECT_FLOAT_EQ(MinMaxFloat(3, 3).GetRandom(), 3.0f);
}

}  // namespace
}  // namespace Quillmere
