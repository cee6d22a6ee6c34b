/*
 * Checks filled images by the area their triangles cover and by the side of the rectangle where
 * that area lies. A parameterised test sets method, origin, direction and amount on a 100 by 100
 * image and compares the measured coverage with a fraction worked out from the geometry. Separate
 * tests cover clamping of the amount and when the geometry is rebuilt.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Coverage {
    float fraction = 0;  // of the rectangle's area
    Vector2 centroid;    // relative to the rectangle's centre, in rectangle sizes
};

// Sums the triangles the image built, so a fill is judged by what it covers, not how it is cut.
Coverage Measure(Image& image) {
    // Must come first: the vertices and indices read below could otherwise belong to earlier
    // settings.
    image.UpdateGeometry();
    const Rect r = image.rectTransform().rect();
    const auto& v = image.vertices();
    const auto& idx = image.indices();
    Coverage c;
    Vector2 weighted;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                      d = v[idx[i + 2]].position;
        // Half the absolute cross product of two edges, so winding does not matter. Overlapping
        // triangles would be counted twice and push the fraction above the expected value.
        const float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.fraction += area;
        // The corner average is the triangle's centroid; weighting it by area makes the sum
        // independent of how the shape is cut.
        weighted += (a + b + d) / 3 * area;
    }
    // An empty fill has no centroid. Skipping the division avoids 0 / 0 and leaves the centroid at
    // its default.
    if (c.fraction > 0) {
        const Vector2 centroid = weighted / c.fraction - r.center();
        c.centroid = Vector2(centroid.x / r.width, centroid.y / r.height);
    }
    // Up to here `fraction` holds an absolute area, which the centroid division above needs, so it
    // may become a ratio only now.
    c.fraction /= r.width * r.height;
    return c;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Stated separately from `amount` because a radial fill grows evenly in angle, not in area.
    float fraction;
    // Which side of the centre the filled part lies on: -1, 0 (balanced or not checked), +1.
    int sideX, sideY;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {
protected:
    Runtime rt;
};

float Tan(float degrees) {
    return std::tan(degrees * Mathf::Deg2Rad);
}

TEST_P(ImageFill, CoversExactlyTheFilledPartOnTheOriginsSide) {
    const FillCase& c = GetParam();
    Image& image = GameObject::Create("image").AddComponent<Image>();
    image.rectTransform().SetSizeDelta({100, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);

    const Coverage got = Measure(image);
    EXPECT_NEAR(got.fraction, c.fraction, 1e-4f);
    if (c.sideX != 0) {
        // A centroid of exactly 0 would count as -1, so balanced cases must use side 0, which
        // skips the check.
        EXPECT_EQ(got.centroid.x > 0 ? 1 : -1, c.sideX);
    }
    if (c.sideY != 0) {
        EXPECT_EQ(got.centroid.y > 0 ? 1 : -1, c.sideY);
    }
}

using M = Image::FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Image, ImageFill,
    ::testing::Values(
        FillCase{"horizontalFromLeft", M::Horizontal, 0, true, 0.3f, 0.3f, -1, 0},
        FillCase{"horizontalFromRight", M::Horizontal, 1, true, 0.3f, 0.3f, 1, 0},
        FillCase{"verticalFromTop", M::Vertical, 1, true, 0.6f, 0.6f, 0, 1},
        FillCase{"verticalFromBottom", M::Vertical, 0, true, 0.25f, 0.25f, 0, -1},
        FillCase{"radial90HalfCutsTheDiagonal", M::Radial90, 0, true, 0.5f, 0.5f, -1, 1},
        FillCase{"radial90CounterClockwise", M::Radial90, 0, false, 0.5f, 0.5f, 1, -1},
        // The sweep is linear in angle: a quarter of a corner sweep is 22.5 degrees.
        FillCase{"radial90Quarter", M::Radial90, 0, true, 0.25f, Tan(22.5f) / 2, -1, 1},
        FillCase{"radial90FromTopRight", M::Radial90, 2, true, 0.5f, 0.5f, 1, -1},
        FillCase{"radial180FromBottom", M::Radial180, 0, true, 0.5f, 0.5f, -1, 0},
        FillCase{"radial180FromLeft", M::Radial180, 1, true, 0.5f, 0.5f, 0, 1},
        FillCase{"radial360Quarter", M::Radial360, 0, true, 0.25f, 0.25f, -1, -1},
        FillCase{"radial360QuarterCounterClockwise", M::Radial360, 0, false, 0.25f, 0.25f, 1, -1},
        FillCase{"radial360FromTop", M::Radial360, 2, true, 0.25f, 0.25f, 1, 1},
        FillCase{"radial360TenPercent", M::Radial360, 0, true, 0.1f, Tan(36) / 8, -1, -1},
        FillCase{"radial360PastHalf", M::Radial360, 0, true, 0.6f, 0.5f + Tan(36) / 8, -1, 0},
        FillCase{"radial360ThreeQuarters", M::Radial360, 3, true, 0.75f, 0.75f, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImageFillAmount, IsClampedAndDrawsNothingAtZeroAndAllAtOne) {
    Runtime rt;
    Image& image = GameObject::Create("image").AddComponent<Image>();
    image.rectTransform().SetSizeDelta({200, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);

    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_NEAR(Measure(image).fraction, 1.0f, 1e-5f);
    image.SetFillAmount(-2);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(Measure(image).fraction, 0.0f);
    // On a wide rectangle the sweep is measured on the picture, so a quarter stays a quarter.
    image.SetFillAmount(0.25f);
    // A quarter turn from the centre covers one 100 by 50 quadrant, 5000 of 20000.
    EXPECT_NEAR(Measure(image).fraction, 0.25f, 1e-5f);
}

TEST(ImageFillAmount, TheFillChangesOnlyMarkTheGeometryDirty) {
    Runtime rt;
    Image& image = GameObject::Create("image").AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    // Uses up the rebuild pending since creation. UpdateGeometry answers whether it rebuilt
    // anything, so the next call returns false until a change of fill or size marks the geometry
    // dirty again.
    image.UpdateGeometry();
    EXPECT_FALSE(image.UpdateGeometry());
    image.SetFillAmount(0.5f);
    EXPECT_TRUE(image.UpdateGeometry());
    image.rectTransform().SetSizeDelta({10, 10});
    EXPECT_TRUE(image.UpdateGeometry());
}

}  // namespace
}  // namespace engine
