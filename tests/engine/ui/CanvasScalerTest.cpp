/*
 * Checks the scale factor that a canvas scaler computes for a screen size, and the canvas geometry
 * that follows from it. The first tests pass screen sizes straight to ComputeScaleFactor and need
 * no real screen change. The last one sets the global resolution, builds a canvas with a child in
 * its corner, and compares rectangles in canvas units with corners in screen pixels, before and
 * after a resolution change.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One screen size with the factor expected for the reference resolution of 1080 by 1920.
struct ScaleCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float expected;
};

class ScaleWithScreenSize : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleWithScreenSize, FactorInterpolatesTheRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    Runtime rt;
    CanvasScaler& scaler = GameObject::Create("canvas").AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    // For the screen of 1080 by 2340 the ratios are 1 and 1.21875. Halfway in log space is the
    // square root of their product, 1.10397, whereas a plain average would give 1.109375 and fail
    // the tolerance.
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// Expand takes the smaller of the two ratios and Shrink the larger: for 1536 by 2048 these are
// 1.066667 and 1.422222. The names become part of the test names, so they must be unique and
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    CanvasScaler, ScaleWithScreenSize,
    ::testing::Values(
        ScaleCase{"widthOfSmallerPhone", Mode::MatchWidthOrHeight, 0, {720, 1280}, 0.666667f},
        ScaleCase{"heightOfSmallerPhone", Mode::MatchWidthOrHeight, 1, {720, 1280}, 0.666667f},
        ScaleCase{"tallPhoneHalfway", Mode::MatchWidthOrHeight, 0.5f, {1080, 2340}, 1.103970f},
        ScaleCase{"tabletWidth", Mode::MatchWidthOrHeight, 0, {1536, 2048}, 1.422222f},
        ScaleCase{"tabletHeight", Mode::MatchWidthOrHeight, 1, {1536, 2048}, 1.066667f},
        ScaleCase{"tabletHalfway", Mode::MatchWidthOrHeight, 0.5f, {1536, 2048}, 1.231620f},
        ScaleCase{"tabletExpand", Mode::Expand, 0, {1536, 2048}, 1.066667f},
        ScaleCase{"tabletShrink", Mode::Shrink, 0, {1536, 2048}, 1.422222f}),
    [](const auto& p) { return std::string(p.param.name); });

// No scale mode is set, so this also pins down the mode that a new scaler starts in.
TEST(CanvasScaler, ConstantPixelSizeKeepsItsFactorOnEveryScreen) {
    Runtime rt;
    CanvasScaler& scaler = GameObject::Create("canvas").AddComponent<CanvasScaler>();
    scaler.SetScaleFactor(2);
    EXPECT_EQ(scaler.ComputeScaleFactor({720, 1280}), 2.0f);
    EXPECT_EQ(scaler.ComputeScaleFactor({1536, 2048}), 2.0f);
}

class OverlayCanvas : public ::testing::Test {
protected:
    // The resolution is global and would carry over into later tests. TearDown runs even when an
    // assertion in the test body has failed.
    void TearDown() override {
        Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    Runtime rt;
};

TEST_F(OverlayCanvas, CoversTheScreenInReferenceUnitsAndFollowsResolutionChanges) {
    Screen::SetResolution(1080, 2340);
    GameObject& go = GameObject::Create("canvas");
    Canvas& canvas = go.AddComponent<Canvas>();
    CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    // A match of 1 uses the height alone, so the canvas is exactly 1920 units high and its width
    // follows from the screen: 1080 / 1.21875, about 886.
    scaler.SetMatchWidthOrHeight(1);
    RectTransform& corner =
        GameObject::Create("corner", &canvas.rectTransform()).AddComponent<RectTransform>();
    // Both anchors sit at the upper right corner. The square of 100 units is shifted in by half
    // its size, so that its outer corner meets the corner of the screen.
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({-50, -50});

    const float s = 2340.0f / 1920.0f;
    // The factor has to be right straight away, before the runtime has made a step.
    EXPECT_NEAR(canvas.scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(canvas.rectTransform().rect().width, 1080 / s, 1e-3f);
    EXPECT_NEAR(canvas.rectTransform().rect().height, 1920, 1e-3f);
    std::array<Vector3, 4> c;
    canvas.rectTransform().GetWorldCorners(c);
    // World corners of the canvas are in screen pixels; index 0 is the lower left and index 2 the
    // upper right.
    EXPECT_EQ(c[0], Vector3(0, 0, 0));
    EXPECT_EQ(c[2], Vector3(1080, 2340, 0));
    corner.GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 1080, 1e-3f);
    EXPECT_NEAR(c[2].y, 2340, 1e-3f);
    // 100 units are 121.875 pixels at this factor, so the square's lower left corner is at about
    // (958, 2218).
    EXPECT_NEAR(c[0].x, 1080 - 100 * s, 1e-3f);
    EXPECT_NEAR(c[0].y, 2340 - 100 * s, 1e-3f);

    Screen::SetResolution(720, 1280);
    // After a resolution change the new factor and corners are read once the runtime has made a
    // step.
    rt.Step();
    EXPECT_NEAR(canvas.scaleFactor(), 1280.0f / 1920.0f, 1e-5f);
    corner.GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 720, 1e-3f);
    EXPECT_NEAR(c[2].y, 1280, 1e-3f);
}

}  // namespace
}  // namespace engine
