/*
 * Checks the vector types: which operators exist, how equality works, and the geometry of angles,
 * projections, interpolation and damping, as well as conversions and printing. Unwanted products
 * are ruled out at compile time, the rest is tested at run time. In these tests == on float
 * vectors accepts a small difference and Equals does not, so the choice between them is part of
 * what a test demands. Several cases use zero, parallel or opposite vectors, where the plain
 * formulas would divide by zero or lack an axis.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;

namespace {

// True when a * b compiles for the two types. A missing operator makes the concept false rather
// than stopping the build, which is what lets the absence of one be asserted.
template <class A, class B>
concept Multipliable = requires(A a, B b) {
    a* b;
};

// Conversions must not open doors the game code would walk through by accident: a Vector3 product
// silently computed as a Vector2 one, or an int vector scaled by a truncated float.
static_assert(!Multipliable<Vector3, Vector3>);
static_assert(!Multipliable<Vector2Int, float>);
static_assert(!Multipliable<double, Vector3Int>);
// Shows that the concept can also be true, so the negative checks above are not passing for lack
// of a working test.
static_assert(Multipliable<Vector2, Vector2>);

TEST(Vector, CrossFollowsTheLeftHandedRule) {
    // The three lines are one cycle of right, up and forward; exchanging the operands in one of
    // them would flip its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

TEST(Vector, EqualityIsApproximateAndEqualsIsExact) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    // The nudge is about 1e-6, a few float steps at 3, which == forgives and Equals does not. The
    // 0.001 used further down is too large for either.
    const Vector3 nudged(1.0f, 2.0f, 3.000001f);
    EXPECT_EQ(a, nudged);
    EXPECT_FALSE(a.Equals(nudged));
    EXPECT_NE(a, Vector3(1.0f, 2.0f, 3.001f));
    EXPECT_EQ(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.000001f));
    EXPECT_NE(Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(1.0f, 0.0f, 0.0f, 0.001f));
}

TEST(Vector, TinyVectorsNormalizeToZero) {
    // Equals insists on exact zeros, where == could let a vector through that was merely left
    // tiny. The cutoff lies between the 5e-6 and 1e-4 used here.
    EXPECT_TRUE(Vector3(1e-6f, 0.0f, 0.0f).normalized().Equals(Vector3::zero));
    EXPECT_TRUE(Vector2(0.0f, -5e-6f).normalized().Equals(Vector2::zero));
    EXPECT_TRUE(Vector4(1e-6f, 1e-6f, 0.0f, 0.0f).normalized().Equals(Vector4::zero));
    EXPECT_EQ(Vector3(1e-4f, 0.0f, 0.0f).normalized(), Vector3::right);
    Vector3 v(0.0f, 3.0f, 4.0f);
    // Normalize changes the vector in place, while normalized returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector3(0.0f, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(Vector3(0.0f, 3.0f, 4.0f).magnitude(), 5.0f);
}

struct AngleCase {
    Vector3 from, to;
    float angle;
};

TEST(Vector, AngleIsUnsignedDegreesAndZeroForDegenerateVectors) {
    // In the last row the angle is 1e-4 radians. Its cosine is 1 - 5e-9, which a float stores as
    // 1, so acos would report 0 instead of 0.0057 degrees.
    const std::vector<AngleCase> cases = {
        {Vector3::right, Vector3::up, 90.0f},
        {Vector3::right, Vector3::right * 7.0f, 0.0f},
        {Vector3::right, Vector3::left, 180.0f},
        {Vector3::right, Vector3(1.0f, 1.0f, 0.0f), 45.0f},
        {Vector3::zero, Vector3::up, 0.0f},
        {Vector3(1e-16f, 0.0f, 0.0f), Vector3::up, 0.0f},
        // Where acos of the dot product rounds to 0, the angle is still resolved.
        {Vector3::right, Vector3(1.0f, 1e-4f, 0.0f), 0.0057295779f},
    };
    for (const AngleCase& c : cases) {
        // The tolerance grows with the angle but stays near 1e-5 for the smallest, so 0 would not
        // pass for 0.0057.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, c.angle * 1e-4f + 1e-5f)
            << c.from << " to " << c.to;
        // The Vector3 arguments convert to Vector2 by dropping z. The rows keep z at 0, so the
        // expected angle holds for both types.
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, c.angle * 1e-4f + 1e-5f)
            << c.from << " to " << c.to;
    }
}

TEST(Vector, SignedAngleFollowsRotationsAboutTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float angle;
    };
    // Reversing either the order of the vectors or the axis flips the sign. Opposite vectors have
    // a zero cross product and thus no sign of their own; they count as +180.
    const std::vector<Case> cases = {
        {Vector3::forward, Vector3::right, Vector3::up, 90.0f},
        {Vector3::right, Vector3::forward, Vector3::up, -90.0f},
        {Vector3::forward, Vector3::right, Vector3::down, -90.0f},
        {Vector3::forward, Vector3::back, Vector3::up, 180.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-4f)
            << c.from << " to " << c.to << " about " << c.axis;
    }
    // In two dimensions counterclockwise is positive, with x to the right and y up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

TEST(Vector, ProjectionsAndReflection) {
    const Vector3 v(3.0f, 4.0f, -2.0f);
    // The direction need not have unit length, since the result is divided by its square: 40 / 100
    // * 10 = 4.
    EXPECT_EQ(Vector3::Project(v, Vector3::up * 10.0f), Vector3(0.0f, 4.0f, 0.0f));
    // A zero direction would mean dividing by zero. Nothing is projected onto it, and below,
    // nothing is taken away by a zero plane normal.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up * 0.5f), Vector3(3.0f, 0.0f, -2.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    // Takes away twice the part along the normal: that part is -1, so y goes from -1 to 1.
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector2::Reflect(Vector2(2.0f, -3.0f), Vector2::left), Vector2(-2.0f, -3.0f));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(Vector, LerpClampsAndMoveTowardsStopsOnTheTarget) {
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(10.0f, 0.0f, 0.0f);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 4.0f), Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3(8.0f, 0.0f, 0.0f), b, 4.0f), b);
    // The length is 10, so the vector is halved; the next one has length 1 and stays as it is.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 6.0f, 8.0f), 5.0f), Vector3(0.0f, 3.0f, 4.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 0.6f, 0.8f), 5.0f), Vector3(0.0f, 0.6f, 0.8f));
    EXPECT_EQ(Vector2(2.0f, 3.0f) * Vector2(4.0f, -1.0f), Vector2(8.0f, -3.0f));
    EXPECT_EQ(Vector2(8.0f, 3.0f) / Vector2(4.0f, -1.0f), Vector2(2.0f, -3.0f));
    EXPECT_EQ(Vector3::Scale(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 0.5f, -1.0f)),
              Vector3(2.0f, 1.0f, -3.0f));
}

TEST(Vector, SmoothDampReachesTheTargetWithoutOvershoot) {
    const Vector3 target(3.0f, -4.0f, 12.0f);
    // The second step is longer than the smoothing time of 0.25, where a careless integration
    // would overshoot.
    for (float deltaTime : {1.0f / 60.0f, 0.4f}) {
        Vector3 position = Vector3::zero;
        Vector3 velocity = Vector3::zero;
        for (int frame = 0; frame < 400; ++frame) {
            position =
                Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, deltaTime);
            // The motion starts at the origin, so the dot product with the target's direction is
            // the distance covered, to be compared with the full length of 13.
            ASSERT_LE(Vector3::Dot(position, target.normalized()), target.magnitude() + 1e-4f)
                << "overshot at frame " << frame;
        }
        EXPECT_EQ(position, target) << "deltaTime " << deltaTime;
    }
    Vector2 position(1.0f, 1.0f);
    Vector2 velocity;
    for (int frame = 0; frame < 400; ++frame) {
        // The speed limit of 2 leaves plenty of time: the distance is about 1.41 and the loop
        // covers 8 seconds.
        position = Vector2::SmoothDamp(position, Vector2::zero, velocity, 0.2f, 2.0f, 0.02f);
    }
    EXPECT_EQ(position, Vector2::zero);
}

TEST(Vector, RotateTowardsTurnsByAtMostTheGivenAngle) {
    const Vector3 quarter =
        Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, Mathf::PI / 4.0f, 1.0f);
    // Direction and length change separately. The turn covers half of the 90 degrees, and the
    // length grows from 1 towards 3 by at most 1, giving 2.
    EXPECT_EQ(quarter, Vector3(1.0f, 0.0f, 1.0f).normalized() * 2.0f);
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10.0f, 0.0f),
              Vector3::right);
    // Opposite directions: it still turns, by the step, away from the start.
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::back, 0.5f, 0.0f);
    // Opposite vectors do not define a plane to turn in, so only the size of the turn and the kept
    // length are checked. The step is in radians, Angle in degrees.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, turned), 0.5f * Mathf::Rad2Deg, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 1.0f, 1e-6f);
}

TEST(Vector, SlerpFollowsTheArcAndBlendsLength) {
    EXPECT_EQ(Vector3::Slerp(Vector3::forward, Vector3::right, 0.5f),
              Vector3(1.0f, 0.0f, 1.0f).normalized());
    // The length is blended apart from the direction: halfway between 2 and 4 is 3, at 45 degrees.
    const Vector3 mid = Vector3::Slerp(Vector3::forward * 2.0f, Vector3::right * 4.0f, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward), 45.0f, 1e-3f);
    EXPECT_EQ(Vector3::Slerp(Vector3::forward, Vector3::right, 2.0f), Vector3::right);
    // A straight blend of opposite vectors would pass through zero here. The arc must keep its
    // length and stand at a right angle, in whichever plane it runs.
    const Vector3 half = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::forward), 90.0f, 1e-3f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-6f);
}

TEST(Vector, ConversionsDropOrZeroComponents) {
    // These initialisations use the equals sign on purpose: they compile only while the
    // conversions are implicit.
    const Vector3 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_TRUE(fromTwo.Equals(Vector3(1.0f, 2.0f, 0.0f)));
    const Vector2 fromThree = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(fromThree.Equals(Vector2(1.0f, 2.0f)));
    const Vector4 fromVector3 = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(fromVector3.Equals(Vector4(1.0f, 2.0f, 3.0f, 0.0f)));
    const Vector2 fromInt = Vector2Int(3, -4);
    EXPECT_TRUE(fromInt.Equals(Vector2(3.0f, -4.0f)));
    EXPECT_FLOAT_EQ(Vector3Int(2, 3, 6).magnitude(), 7.0f);
    // Halves go to the even neighbour, so 1.5 and 2.5 both become 2 and -0.5 becomes 0.
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(1.5f, 2.5f, -0.5f)), Vector3Int(2, 2, 0));
    // Negative values are floored away from zero, -2.5 to -3, while the ceiling below takes -2.5
    // to -2.
    EXPECT_EQ(Vector3Int::FloorToInt(Vector3(1.5f, -2.5f, 0.0f)), Vector3Int(1, -3, 0));
    EXPECT_EQ(Vector2Int::CeilToInt(Vector2(1.2f, -2.5f)), Vector2Int(2, -2));
    EXPECT_EQ(Vector2Int(2, 3) * 2 - Vector2Int::one, Vector2Int(3, 5));
}

TEST(Vector, StreamsWithTwoDecimals) {
    std::ostringstream out;
    // The plain number at the end shows whether printing a vector leaves the stream's own format
    // alone; a leaked two-decimal setting would print 0.12.
    out << Vector3(1.0f, 2.5f, -3.254f) << ' ' << Vector2(0.125f, 7.0f) << ' '
        << Vector3Int(1, -2, 3) << ' ' << 0.123456;
    // 0.125 is an exact tie in binary and is expected as 0.12, the even digit. Int vectors print
    // without decimals.
    EXPECT_EQ(out.str(), "(1.00, 2.50, -3.25) (0.12, 7.00) (1, -2, 3) 0.123456");
}

}  // namespace
