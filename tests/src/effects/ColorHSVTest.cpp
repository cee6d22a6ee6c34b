#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "src/effects/ColorHSV.h"

using engine::Color;
using Quillmere::ColorHSV;

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << actual;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << actual;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << actual;
    EXPECT_NEAR(actual.a, expected.a, kTolerance) << actual;
}

struct HueCase {
    const char* name;
    Color rgb;
    float h, s, v;
};

// One colour in each sector of the hue circle, its borders, and the greys.
const HueCase kCases[] = {
    {"Red", {1, 0, 0, 1}, 0, 1, 1},
    {"Orange", {1, 0.5f, 0, 1}, 30, 1, 1},
    {"Yellow", {1, 1, 0, 1}, 60, 1, 1},
    {"Green", {0, 1, 0, 1}, 120, 1, 1},
    {"Cyan", {0, 1, 1, 1}, 180, 1, 1},
    {"Blue", {0, 0, 1, 1}, 240, 1, 1},
    {"Magenta", {1, 0, 1, 1}, 300, 1, 1},
    {"Rose", {1, 0, 0.5f, 1}, 330, 1, 1},
    {"DarkTeal", {0.1f, 0.4f, 0.3f, 0.5f}, 160, 0.75f, 0.4f},
    {"Grey", {0.5f, 0.5f, 0.5f, 1}, -1, 0, 0.5f},
    {"Black", {0, 0, 0, 1}, -1, 0, 0},
};

TEST(ColorHSV, ConvertsEachSectorBothWays) {
    for (const HueCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ColorHSV hsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-3f);
        EXPECT_NEAR(hsv.s, c.s, kTolerance);
        EXPECT_NEAR(hsv.v, c.v, kTolerance);
        EXPECT_EQ(hsv.a, c.rgb.a);
        ExpectColor(ColorHSV(c.h, c.s, c.v, c.rgb.a).ToColor(), c.rgb);
        ExpectColor(static_cast<Color>(hsv), c.rgb);
    }
}

TEST(ColorHSV, HuesOnAndPastTheFullTurnStayOnTheCircle) {
    // 360 and 480 are red and green again; a hue just short of red from below stays red.
    ExpectColor(ColorHSV(360, 1, 1).ToColor(), Color::red);
    ExpectColor(ColorHSV(480, 1, 1).ToColor(), Color::green);
    ExpectColor(ColorHSV(-120, 1, 1).ToColor(), Color::blue);
    ExpectColor(ColorHSV(-1, 1, 1).ToColor(), Color(1, 0, 1.0f / 60, 1));
    // A red with a trace of blue comes in at a hue that rounds to 360.
    const ColorHSV nearlyRed(Color(1, 0, 1e-7f, 1));
    EXPECT_FLOAT_EQ(nearlyRed.h, 360.0f);
    ExpectColor(nearlyRed.ToColor(), Color(1, 0, 0, 1));
}

TEST(ColorHSV, SettersWrapTheHueAndClampTheRest) {
    ColorHSV c(10, 0.5f, 0.5f);
    c.SetH(370);
    EXPECT_FLOAT_EQ(c.H(), 10);
    c.SetH(-30);
    EXPECT_FLOAT_EQ(c.H(), -30);  // kept negative: -1 still marks a grey
    c.SetS(1.5f);
    c.SetV(-0.2f);
    c.SetA(2);
    EXPECT_EQ(c.S(), 1.0f);
    EXPECT_EQ(c.V(), 0.0f);
    EXPECT_EQ(c.A(), 1.0f);
    EXPECT_EQ(ColorHSV(120, 0.25f, 0.5f).ToString(), "h: 120.00, s: 0.25, v: 0.50, a: 1.00");
}

}  // namespace
