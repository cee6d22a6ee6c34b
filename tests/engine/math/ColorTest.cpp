/*
 * Checks the float colour and its 8-bit counterpart: HSV conversion, derived values, interpolation
 * and conversion between the two. Float channels may exceed 1 unless a call clamps them, while
 * Color32 channels saturate at 0 and 255. Converting to Color32 rounds to the nearest step, but
 * its interpolation truncates, so the two can differ by one for the same fraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

using engine::Color;
using engine::Color32;

namespace {

struct HsvCase {
    Color rgb;
    float h, s, v;
};

TEST(Color, HsvConversionsRoundTrip) {
    // For (0.2, 0.4, 0.6) the largest channel gives v = 0.6 and the spread is 0.4, so s = 0.4 /
    // 0.6. Blue leads, so h = (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12. Greys have no hue and report 0
    // for h and s.
    const std::vector<HsvCase> cases = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(1.0f, 1.0f, 0.0f), 1.0f / 6.0f, 1.0f, 1.0f},
        {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.2f, 0.4f, 0.6f), 7.0f / 12.0f, 2.0f / 3.0f, 0.6f},
        {Color(0.6f, 0.3f, 0.45f), 5.0f / 6.0f + 1.0f / 12.0f, 0.5f, 0.6f},
        {Color::gray, 0.0f, 0.0f, 0.5f},
        {Color::black, 0.0f, 0.0f, 0.0f},
    };
    for (const HsvCase& c : cases) {
        // Starting outside the valid range exposes an output that is not written, even where 0 is
        // expected.
        float h = -1.0f;
        float s = -1.0f;
        float v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb;
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb) << c.rgb;
    }
}

TEST(Color, HsvHueWrapsAndClampsWithoutHdr) {
    EXPECT_EQ(Color::HSVToRGB(1.25f, 1.0f, 1.0f), Color::HSVToRGB(0.25f, 1.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(-0.25f, 1.0f, 1.0f), Color::HSVToRGB(0.75f, 1.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);
    // At s = 0.5 the weaker channels are 2 * (1 - 0.5) = 1. Without HDR the 2 is clamped as well,
    // which leaves white.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f), Color(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), Color::white);
}

TEST(Color, DerivedValues) {
    EXPECT_FLOAT_EQ(Color::red.grayscale(), 0.299f);
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    // The alpha of 5 does not count as a colour component.
    EXPECT_EQ(Color(0.2f, 0.9f, 0.4f, 5.0f).maxColorComponent(), 0.9f);
    const Color c(0.5f, 0.25f, 1.0f, 0.3f);
    EXPECT_NEAR(c.linear().r, 0.2140411f, 1e-6f);
    // Alpha is not gamma-encoded, so it passes through unchanged.
    EXPECT_EQ(c.linear().a, 0.3f);
    EXPECT_EQ(c.linear().gamma(), c);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::white, 0.5f),
              Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The named yellow is not pure (1, 1, 0), which is why the HSV table spells that colour out.
    EXPECT_EQ(Color::yellow, Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f));
}

TEST(Color32, ConversionClampsAndRoundsToTheNearestStep) {
    struct Case {
        float channel;
        int expected;
    };
    // 0.5 * 255 = 127.5 rounds up to 128, and 0.998 * 255 = 254.49 rounds down to 254. NaN becomes
    // 0.
    const std::vector<Case> cases = {
        {0.0f, 0},     {1.0f, 255},   {-1.0f, 0},    {2.0f, 255},
        {0.2f, 51},    {0.5f, 128},   {0.499f, 127}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {0.998f, 254}, {0.999f, 255},
    };
    for (const Case& c : cases) {
        const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
        EXPECT_EQ(converted.r, c.expected) << c.channel;
        EXPECT_EQ(converted.a, c.expected) << c.channel;
    }
    // The counter is an int because a std::uint8_t wraps at 255 and would never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const Color32 original(b, b, 255, b);
        EXPECT_EQ(Color32(static_cast<Color>(original)), original) << byte;
    }
}

TEST(Color32, LerpTruncatesAndSaturates) {
    const Color32 black(0, 0, 0, 0);
    const Color32 white(255, 255, 255, 255);
    // Halfway is 127.5, which is cut to 127 here, where the conversion above gives 128.
    EXPECT_EQ(Color32::Lerp(black, white, 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp(black, white, 3.0f), white);
    // Red runs to 200 + 2 * 50 = 300 and green to 10 - 2 * 10 = -10; both stop at the channel
    // limits instead of wrapping.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(200, 10, 0, 0), Color32(250, 0, 0, 0), 2.0f),
              Color32(255, 0, 0, 0));
}

}  // namespace
