/*
 * Checks quaternion rotations: their axis and order conventions, conversion to and from Euler
 * angles and angle-axis form, inversion, look rotations and interpolation. Directions are tested
 * by rotating a vector and comparing it, whole rotations mostly through RotationError. That helper
 * matters because a quaternion and its negation describe the same turn but do not compare equal.
 * Degenerate inputs, such as zero axes and opposite directions, are tested beside the ordinary
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector3.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Degrees between two rotations, resolved far below the tolerance of Quaternion::Angle.
float RotationError(const Quaternion& a, const Quaternion& b) {
    // The rotation that remains after undoing a; it is the identity, up to sign, when both agree.
    const Quaternion relative = Quaternion::Inverse(a) * b;
    // The vector part has the length of the sine of half the angle. Near zero that sine is
    // proportional to the angle, whereas w flattens out: for 0.001 degrees w differs from 1 by
    // about 4e-11, which a float cannot hold.
    const float sine =
        std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    // Rounding can push the sine just above 1, where asin would return NaN, so it is capped first.
    return 2.0f * std::asin(Mathf::Min(sine, 1.0f)) * Mathf::Rad2Deg;
}

// One rotation with a vector to turn and the direction it must reach; the name identifies the row
// in a failure.
struct RotationCase {
    std::string name;
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

TEST(Quaternion, RotationConventions) {
    // Some rows have awkward inputs. Axes and directions of length 2, 3 or 5 must act like unit
    // ones. Looking along up or down makes forward parallel to the default up, so their cross
    // product cannot supply a sideways axis. For exactly opposite directions many axes are valid,
    // and the row fixes only where the vector ends.
    const std::vector<RotationCase> cases = {
        {"yaw right", Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::forward, Vector3::right},
        {"pitch down", Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward, Vector3::down},
        {"roll up", Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::right, Vector3::up},
        {"yaw left", Quaternion::Euler(0.0f, -90.0f, 0.0f), Vector3::forward, Vector3::left},
        {"axis", Quaternion::AngleAxis(90.0f, Vector3::up * 3.0f), Vector3::forward,
         Vector3::right},
        {"look right", Quaternion::LookRotation(Vector3::right), Vector3::forward, Vector3::right},
        {"look right, up", Quaternion::LookRotation(Vector3::right), Vector3::up, Vector3::up},
        {"look along up", Quaternion::LookRotation(Vector3::up), Vector3::forward, Vector3::up},
        {"look along down", Quaternion::LookRotation(Vector3::down * 2.0f), Vector3::forward,
         Vector3::down},
        {"look with roll", Quaternion::LookRotation(Vector3::forward, Vector3::right), Vector3::up,
         Vector3::right},
        {"from-to", Quaternion::FromToRotation(Vector3::up, Vector3::forward * 5.0f), Vector3::up,
         Vector3::forward},
        {"from-to opposite", Quaternion::FromToRotation(Vector3::up, Vector3::down), Vector3::up,
         Vector3::down},
        {"from-to opposite x", Quaternion::FromToRotation(Vector3::right, Vector3::left),
         Vector3::right, Vector3::left},
        {"from-to nearly opposite",
         Quaternion::FromToRotation(Vector3::right, Vector3(-1.0f, 1e-4f, 0.0f)), Vector3::right,
         Vector3(-1.0f, 1e-4f, 0.0f).normalized()},
    };
    for (const RotationCase& c : cases) {
        EXPECT_EQ(c.rotation * c.input, c.expected) << c.name;
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    for (const Vector3& e : {Vector3(30.0f, 60.0f, 45.0f), Vector3(-20.0f, 170.0f, 300.0f)}) {
        // The rightmost factor acts first, so this product spells out z, then x, then y.
        const Quaternion composed = Quaternion::Euler(0.0f, e.y, 0.0f) *
                                    Quaternion::Euler(e.x, 0.0f, 0.0f) *
                                    Quaternion::Euler(0.0f, 0.0f, e.z);
        EXPECT_LT(RotationError(Quaternion::Euler(e), composed), 1e-3f) << e;
    }
    // a * b applies b first.
    const Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Pitch takes forward to down, and yaw about the vertical leaves it there. In the next line
    // yaw goes first and gives right, which the pitch about x does not move.
    EXPECT_EQ(yaw * pitch * Vector3::forward, Vector3::down);
    EXPECT_EQ(pitch * yaw * Vector3::forward, Vector3::right);
    EXPECT_EQ((yaw * pitch) * Vector3::forward, yaw * (pitch * Vector3::forward));
}

struct EulerCase {
    Vector3 input;
    Vector3 expected;
};

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Angles come back in the range 0 to 360, so -30 is expected as 330 and full turns as 0.
    const std::vector<EulerCase> cases = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{45.0f, 90.0f, 0.0f}, {45.0f, 90.0f, 0.0f}},
        {{350.0f, 10.0f, 5.0f}, {350.0f, 10.0f, 5.0f}},
        {{80.0f, 200.0f, 300.0f}, {80.0f, 200.0f, 300.0f}},
        {{-30.0f, -45.0f, -60.0f}, {330.0f, 315.0f, 300.0f}},
        {{0.0f, 360.0f, 720.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 179.5f, 0.0f}, {0.0f, 179.5f, 0.0f}},
        // Past the pole: the same rotation with x folded back into [-90, 90].
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        // At the poles z folds into y: y - z at +90, y + z at -90.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        {{270.0f, 50.0f, 20.0f}, {270.0f, 70.0f, 0.0f}},
    };
    for (const EulerCase& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing through DeltaAngle accepts 359.9999 where 0 is expected; a plain
            // difference would be almost 360.
            EXPECT_NEAR(Mathf::DeltaAngle(angles[axis], c.expected[axis]), 0.0f, 1e-3f)
                << c.input << " gave " << angles;
        }
        // The second check ignores how the angles are written and asks only whether they rebuild
        // the same rotation.
        EXPECT_LT(RotationError(Quaternion::Euler(angles), Quaternion::Euler(c.input)), 1e-3f)
            << c.input;
    }
}

TEST(Quaternion, EulerAnglesOfAnyRotationLieInRangeAndRebuildIt) {
    // A fixed seed gives the same 2000 rotations on each run, so a failure can be repeated.
    engine::RandomGenerator random(7);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = random.rotationUniform();
        const Vector3 angles = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(angles[axis], 0.0f) << q;
            // The upper bound is strict. Floats just below 360 are about 3e-5 apart, so adding 360
            // to a tiny negative angle rounds to 360 itself and has to be brought back to 0.
            ASSERT_LT(angles[axis], 360.0f) << q;
        }
        ASSERT_LT(RotationError(Quaternion::Euler(angles), q), 1e-3f) << q;
    }
    // A hair below zero must not round up to 360.
    EXPECT_LT(Quaternion::Euler(0.0f, -1e-6f, 0.0f).eulerAngles().y, 360.0f);
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const std::vector<Quaternion> rotations = {
        Quaternion::identity, Quaternion::Euler(10.0f, 20.0f, 30.0f),
        Quaternion::AngleAxis(170.0f, Vector3(1.0f, -2.0f, 0.5f)),
        Quaternion::LookRotation(Vector3(-3.0f, 1.0f, -2.0f))};
    const Vector3 v(1.0f, 2.0f, 3.0f);
    for (const Quaternion& q : rotations) {
        EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity) << q;
        EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity) << q;
        // Applies the two rotations one after the other to a vector, so it also covers the vector
        // product and not just the quaternion one.
        EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v) << q;
    }
}

TEST(Quaternion, LookRotationFacesForwardWithUpAsNearAsPossible) {
    const Vector3 forward(2.0f, -1.0f, 3.0f);
    const Quaternion q = Quaternion::LookRotation(forward);
    EXPECT_EQ(q * Vector3::forward, forward.normalized());
    const Vector3 up = q * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(up, forward.normalized()), 0.0f, 1e-6f);
    // The cross product points sideways, perpendicular to both forward and world up. An up vector
    // at right angles to it therefore has no sideways lean, which means no roll.
    EXPECT_NEAR(Vector3::Dot(Vector3::Cross(forward, Vector3::up), up), 0.0f, 1e-5f)
        << "up leaves the plane of forward and world up";
    // An upside-down result would satisfy both dot products; only the sign of y rules it out.
    EXPECT_GT(up.y, 0.0f);
    // A zero forward gives no direction to face and yields the identity, while a zero up merely
    // leaves the roll open and forward must still be met.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right, Vector3::zero) * Vector3::forward,
              Vector3::right);
}

TEST(Quaternion, AngleMeasuresTheShortestTurn) {
    const Quaternion quarter = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, quarter), 90.0f, 1e-3f);
    // A turn of 270 degrees ends where a turn of 90 the other way does, so 90 is the answer.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)),
                90.0f, 1e-3f);
    // Flipping the sign of the four components leaves the rotation unchanged. Angle must report 0
    // for the pair, although == tells them apart.
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    EXPECT_EQ(Quaternion::Angle(quarter, negated), 0.0f);
    EXPECT_NE(quarter, negated);
}

TEST(Quaternion, InterpolationTakesTheShorterArc) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The same target with its sign flipped, so its dot product with the start is negative.
    // Interpolating without correcting the sign would go the long way, 270 degrees, and miss the
    // 45 degree midpoint.
    const Quaternion toNegated(-to.x, -to.y, -to.z, -to.w);
    const Quaternion eighth = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    EXPECT_LT(RotationError(Quaternion::Slerp(from, to, 0.5f), eighth), 1e-3f);
    EXPECT_LT(RotationError(Quaternion::Slerp(from, toNegated, 0.5f), eighth), 1e-3f);
    // At the midpoint Lerp and Slerp agree by symmetry, so the same expected value serves both; at
    // other fractions Lerp does not keep an even speed.
    EXPECT_LT(RotationError(Quaternion::Lerp(from, toNegated, 0.5f), eighth), 1e-3f);
    // The dot product of a quaternion with itself is its squared length, so this checks that Lerp
    // normalises its result.
    EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(from, to, 0.3f), Quaternion::Lerp(from, to, 0.3f)),
                1.0f, 1e-6f);
    EXPECT_LT(RotationError(Quaternion::Slerp(from, to, 0.25f), Quaternion::Euler(0, 22.5f, 0)),
              1e-3f);
    EXPECT_LT(RotationError(Quaternion::Slerp(from, to, 3.0f), to), 1e-3f);
    // Without clamping, t = 2 carries on along the same arc to twice the 90 degrees.
    EXPECT_LT(RotationError(Quaternion::SlerpUnclamped(from, to, 2.0f),
                            Quaternion::Euler(0.0f, 180.0f, 0.0f)),
              1e-3f);
    // Equal ends have an angle of zero between them, and the usual Slerp weights would divide by
    // its sine.
    EXPECT_LT(RotationError(Quaternion::Slerp(to, to, 0.5f), to), 1e-3f);
}

TEST(Quaternion, RotateTowardsStepsAndStopsOnTheTarget) {
    const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, to, 30.0f);
    EXPECT_LT(RotationError(step, Quaternion::Euler(0.0f, 30.0f, 0.0f)), 1e-3f);
    // The allowed step of 100 degrees exceeds the 90 that remain, so the turn ends on the target
    // instead of 10 degrees past it.
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, to, 100.0f).Equals(to));
}

TEST(Quaternion, AngleAxisRoundTrips) {
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(30.0f, Vector3(1.0f, 1.0f, 0.0f)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30.0f, 1e-4f);
    // The axis comes back with unit length even though one of length sqrt(2) went in.
    EXPECT_EQ(axis, Vector3(1.0f, 1.0f, 0.0f).normalized());
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // The identity has no axis of its own, but callers still receive one of unit length.
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
    // There is no length to divide by here, so normalising falls back to the identity.
    EXPECT_TRUE(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized().Equals(Quaternion::identity));
}

}  // namespace
