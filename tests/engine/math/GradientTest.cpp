#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;

namespace {

struct Sample {
    float time;
    Color expected;
};

TEST(Gradient, DefaultIsOpaqueWhite) {
    const Gradient gradient;
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
        EXPECT_EQ(gradient.Evaluate(t), Color::white);
    }
}

TEST(Gradient, BlendInterpolatesColourAndAlphaIndependently) {
    Gradient gradient;
    // Colour keys are given out of order and get sorted. In an alpha key the alpha comes first,
    // then the time: alpha is 0 up to time 0.5 and reaches 1 at time 1, so at 0.75 it is 0.5.
    gradient.SetKeys({{Color::blue, 1.0f}, {Color::red, 0.0f}}, {{0.0f, 0.5f}, {1.0f, 1.0f}});
    const std::vector<Sample> samples = {
        {-1.0f, Color(1.0f, 0.0f, 0.0f, 0.0f)}, {0.25f, Color(0.75f, 0.0f, 0.25f, 0.0f)},
        {0.5f, Color(0.5f, 0.0f, 0.5f, 0.0f)},  {0.75f, Color(0.25f, 0.0f, 0.75f, 0.5f)},
        {2.0f, Color(0.0f, 0.0f, 1.0f, 1.0f)},
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(gradient.Evaluate(s.time), s.expected) << s.time;
    }
    ASSERT_EQ(gradient.colorKeys().size(), 2u);
    EXPECT_EQ(gradient.colorKeys().front().time, 0.0f);
}

TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterTheTime) {
    Gradient gradient;
    gradient.mode = GradientMode::Fixed;
    // Time 0.3 is past red's 0.25 and so takes green. Alpha switches from 0.2 to 0.8 right after
    // time 0, and past the last key that key's value holds.
    gradient.SetKeys({{Color::red, 0.25f}, {Color::green, 0.5f}, {Color::blue, 1.0f}},
                     {{0.2f, 0.0f}, {0.8f, 0.6f}});
    const std::vector<Sample> samples = {
        {0.1f, Color(1.0f, 0.0f, 0.0f, 0.8f)},  {0.25f, Color(1.0f, 0.0f, 0.0f, 0.8f)},
        {0.3f, Color(0.0f, 1.0f, 0.0f, 0.8f)},  {0.5f, Color(0.0f, 1.0f, 0.0f, 0.8f)},
        {0.75f, Color(0.0f, 0.0f, 1.0f, 0.8f)}, {1.5f, Color(0.0f, 0.0f, 1.0f, 0.8f)},
        {0.0f, Color(1.0f, 0.0f, 0.0f, 0.2f)},
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(gradient.Evaluate(s.time), s.expected) << s.time;
    }
}

TEST(Gradient, ReplacingColourKeysKeepsTheAlphaKeys) {
    Gradient gradient;
    gradient.SetKeys({{Color::red, 0.0f}}, {{0.25f, 0.0f}});
    gradient.SetColorKeys({{Color::green, 0.0f}});
    // The alpha of 0.25 comes from the earlier SetKeys call.
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.0f, 1.0f, 0.0f, 0.25f));
}

TEST(Gradient, AssignedColourKeysAreSortedStablyLikeSetOnes) {
    Gradient gradient;
    gradient.SetAlphaKeys({{0.5f, 0.0f}});
    const GradientColorKey keys[] = {
        {Color::blue, 1.0f}, {Color::red, 0.5f}, {Color::green, 0.5f}, {Color::black, 0.0f}};
    gradient.AssignColorKeys(keys);
    ASSERT_EQ(gradient.colorKeys().size(), 4u);
    // Keys sharing a time keep their given order: red first, so red is what 0.5 reads.
    EXPECT_EQ(gradient.colorKeys()[1].color, Color::red);
    EXPECT_EQ(gradient.colorKeys()[2].color, Color::green);
    EXPECT_EQ(gradient.Evaluate(0.25f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(gradient.Evaluate(0.75f), Color(0.0f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
