/*
 * Checks rays, boxes, planes and rectangles with coordinates simple enough to work out by hand.
 * Rays keep a unit direction, so the distances that the box and plane tests return are true
 * lengths. The shapes treat their borders differently: a box includes its faces and counts
 * touching as intersecting, while a rectangle leaves out its maximum edges and needs shared area
 * to overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(Ray, DirectionIsNormalised) {
    Ray ray(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(ray.direction(), Vector3::forward);
    // Two units along the unit direction; with the original vector of length 10 it would be z =
    // 20.
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3(1.0f, 0.0f, 2.0f));
    ray.SetDirection(Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_EQ(ray.direction(), Vector3::down);
}

// A ray and what the box should answer; the distance of a miss is a filler that is not compared.
struct RayHit {
    std::string name;
    Ray ray;
    bool hits;
    float distance;
};

// The diagonal ray has to cover 4 units in both x and z to reach the box, a length of 4 * sqrt(2).
// From inside, the distance is negative because the entry face lies behind the origin. A ray that
// runs exactly along a face or an edge still hits.
TEST(Bounds, IntersectRay) {
    // The unit box around (0, 0, 5): faces at z = 4.5 and 5.5.
    const Bounds box(Vector3(0.0f, 0.0f, 5.0f), Vector3::one);
    const std::vector<RayHit> cases = {
        {"straight on", Ray(Vector3::zero, Vector3::forward), true, 4.5f},
        {"diagonal", Ray(Vector3(-4.5f, 0.0f, 0.5f), Vector3(1.0f, 0.0f, 1.0f)), true,
         4.0f * 1.41421356f},
        {"missing", Ray(Vector3(2.0f, 0.0f, 0.0f), Vector3::forward), false, 0.0f},
        {"pointing away", Ray(Vector3::zero, Vector3::back), false, 0.0f},
        {"from inside", Ray(Vector3(0.0f, 0.0f, 5.0f), Vector3::forward), true, -0.5f},
        {"grazing a face", Ray(Vector3(0.5f, 0.0f, 0.0f), Vector3::forward), true, 4.5f},
        {"along a face edge", Ray(Vector3(0.5f, 0.5f, 0.0f), Vector3::forward), true, 4.5f},
    };
    for (const RayHit& c : cases) {
        float distance = -100.0f;
        ASSERT_EQ(box.IntersectRay(c.ray, distance), c.hits) << c.name;
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
        }
    }
}

TEST(Bounds, GrowsAndMeasures) {
    Bounds b(Vector3::zero, Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(b.Contains(Vector3(1.0f, -1.0f, 0.0f)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0.0f, 0.0f)));
    // Growing moves the centre too: x now runs from -1 to 3, so the centre is at 1.
    b.Encapsulate(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.center, Vector3(1.0f, 0.0f, 0.0f));
    b.Encapsulate(Bounds(Vector3(0.0f, 5.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_EQ(b.max(), Vector3(3.0f, 6.0f, 1.0f));
    // Expand adds to the full size, half on each side: (4, 7, 2) becomes (6, 9, 4), and x now runs
    // from -2 to 4.
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(6.0f, 9.0f, 4.0f));
    EXPECT_EQ(b.ClosestPoint(Vector3(10.0f, 0.0f, 0.0f)), Vector3(4.0f, 0.0f, 0.0f));
    // The point is 6 beyond the x face and 8 beyond the z face, and its y lies inside and adds
    // nothing.
    EXPECT_EQ(b.SqrDistance(Vector3(10.0f, 0.0f, 10.0f)), 36.0f + 64.0f);
    EXPECT_EQ(b.SqrDistance(b.center), 0.0f);
    // This box starts at x = 4, exactly where the other ends; shifted by 0.1 it leaves a gap.
    const Bounds touching(Vector3(5.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(b.Intersects(touching));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5.1f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
}

TEST(Plane, SidesDistancesAndRaycasts) {
    // The first argument is the normal, which is scaled to unit length, and the second a point on
    // the plane, so the floor lies at y = 1.
    const Plane floor(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(floor.normal, Vector3::up);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3(5.0f, 4.0f, 0.0f)), 3.0f);
    EXPECT_TRUE(floor.GetSide(Vector3(0.0f, 1.5f, 0.0f)));
    EXPECT_FALSE(floor.GetSide(Vector3(0.0f, 0.5f, 0.0f)));
    EXPECT_EQ(floor.ClosestPointOnPlane(Vector3(3.0f, -7.0f, 2.0f)), Vector3(3.0f, 1.0f, 2.0f));
    // The order of the points picks the side the normal faces; swapping the last two would turn it
    // down.
    const Plane fromPoints(Vector3::zero, Vector3::forward, Vector3::right);
    EXPECT_EQ(fromPoints.normal, Vector3::up);

    struct Case {
        std::string name;
        Ray ray;
        bool hits;
        float enter;
    };
    const std::vector<Case> cases = {
        {"down onto it", Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3::down), true, 4.0f},
        {"up from below", Ray(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 1.0f, 1.0f)), true,
         2.0f * 1.41421356f},
        {"behind", Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3::up), false, -4.0f},
        {"parallel", Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3::right), false, 0.0f},
    };
    for (const Case& c : cases) {
        float enter = 99.0f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hits) << c.name;
        // The distance is compared for misses too: a plane behind the ray gives false with a
        // negative distance, and a parallel ray gives false with 0.
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.name;
    }
}

TEST(Rect, ContainsIsHalfOpenAndOverlapNeedsArea) {
    // Covers x from 1 to 5 and y from 2 to 4.
    const Rect r(1.0f, 2.0f, 4.0f, 2.0f);
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (const Case& c :
         {Case{{1.0f, 2.0f}, true}, Case{{4.99f, 3.99f}, true}, Case{{5.0f, 3.0f}, false},
          Case{{3.0f, 4.0f}, false}, Case{{0.99f, 3.0f}, false}}) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
    }
    EXPECT_EQ(r.center(), Vector2(3.0f, 3.0f));
    EXPECT_EQ(r.max(), Vector2(5.0f, 4.0f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 4.0f), r);
    EXPECT_TRUE(r.Overlaps(Rect(4.0f, 3.0f, 2.0f, 2.0f)));
    // Both share the edge x = 5 but no area.
    EXPECT_FALSE(r.Overlaps(Rect(5.0f, 2.0f, 1.0f, 1.0f)));

    // The same area as r, written from the opposite corner with negative sizes. It contains points
    // only when the extra argument allows inverted rectangles.
    const Rect flipped(5.0f, 4.0f, -4.0f, -2.0f);
    EXPECT_FALSE(flipped.Contains(Vector2(3.0f, 3.0f)));
    EXPECT_TRUE(flipped.Contains(Vector2(3.0f, 3.0f), true));
    EXPECT_TRUE(flipped.Overlaps(r, true));

    // Both mappings clamp: the 2.0 counts as 1, giving y = 4, and the point below the rectangle
    // maps to 0.
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(0.5f, 2.0f)), Vector2(3.0f, 4.0f));
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(2.0f, 0.0f)), Vector2(0.25f, 0.0f));
}

}  // namespace
