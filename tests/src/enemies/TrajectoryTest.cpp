/*
 * Checks launch velocities by flying them: each velocity that comes back is put into the formula
 * for constant acceleration, and the body must be at the target when it should arrive. Where the
 * time of flight is not given, TimeToReach works it out from the horizontal motion, which gravity
 * does not change. Most tests run over one table of shots, in which one has gravity along x, so a
 * solver that takes y for up would fail. Targets that cannot be hit have answers of their own: a
 * zero vector for a given angle, the farthest shot for a given speed.
 */
#include "src/enemies/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Vector3;

namespace {

const Vector3 kEarth{0.0f, -9.81f, 0.0f};

// Where a body launched from `start` with `velocity` is after `t` seconds of falling.
Vector3 PositionAt(const Vector3& start, const Vector3& velocity, const Vector3& gravity, float t) {
    // A body dropped from rest under kEarth is 4.905 units lower after one second.
    return start + velocity * t + gravity * (0.5f * t * t);
}

// The time the shot takes to cover the horizontal distance to the target, at its constant
// horizontal speed.
float TimeToReach(const Vector3& start, const Vector3& target, const Vector3& velocity,
                  const Vector3& gravity) {
    const Vector3 h = Trajectory::GetHorizontalVector(target - start, gravity);
    // Only the part of the velocity that points at the target counts: 10 units at 5 units a second
    // take 2 seconds. The target must lie off the line of gravity, or distance and speed are both
    // zero and there is no such time.
    return h.magnitude() / Vector3::Dot(velocity, h.normalized());
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees above the plane perpendicular to gravity.
float Elevation(const Vector3& velocity, const Vector3& gravity) {
    const float up = Vector3::Dot(velocity, -gravity.normalized());
    // The upward share of the speed is the sine of the angle, and the division turns radians into
    // degrees: (1, 1, 0) under kEarth gives asin(0.7071), 45 degrees. The velocity must not be
    // zero.
    return std::asin(up / velocity.magnitude()) / 0.017453292f;
}

struct Shot {
    Vector3 start;
    Vector3 target;
    Vector3 gravity;
};

// No target lies above its start as gravity sees it, so every angle above the horizontal has a
// shot that reaches it.
const std::vector<Shot> kShots = {
    {{0, 0, 0}, {10, 0, 0}, kEarth},                 // level
    {{1, 2, 3}, {-4, 1, 8}, kEarth},                 // a little below, off-axis
    {{0, 5, 0}, {3, 0, 4}, kEarth},                  // from a height
    {{0, 0, 0}, {0, -2, 12}, {-9.81f, 0.0f, 0.0f}},  // gravity along -x: "up" is +x
};

TEST(Trajectory, ATimedShotArrivesAtTheTargetAtThatTime) {
    for (const Shot& s : kShots) {
        for (float t : {0.5f, 1.0f, 2.5f}) {
            SCOPED_TRACE(testing::Message() << "target " << s.target.x << "," << s.target.y << ","
                                            << s.target.z << " after " << t);
            const Vector3 v = Trajectory::HitTargetAtTime(s.start, s.target, s.gravity, t);
            // For the first shot and one second the velocity is (10, 4.905, 0): the climb of 4.905
            // is just what gravity takes back in that time.
            ExpectNear(PositionAt(s.start, v, s.gravity, t), s.target, 1e-3f);
        }
    }
}

TEST(Trajectory, AShotAtAnAngleLeavesAtThatAngleAndPassesThroughTheTarget) {
    for (const Shot& s : kShots) {
        for (float angle : {20.0f, 45.0f, 70.0f}) {
            SCOPED_TRACE(testing::Message() << "target " << s.target.z << " at " << angle);
            const Vector3 v = Trajectory::HitTargetByAngle(s.start, s.target, s.gravity, angle);
            EXPECT_NEAR(Elevation(v, s.gravity), angle, 1e-2f);
            const float t = TimeToReach(s.start, s.target, v, s.gravity);
            ExpectNear(PositionAt(s.start, v, s.gravity, t), s.target, 1e-3f);
        }
    }
}

TEST(Trajectory, NoAngledShotStraightUpOrAtATargetAboveTheLaunchLine) {
    const Vector3 start{0, 0, 0};
    // Straight up or down there is no horizontal speed to cover the 10 units with. The zero vector
    // is the answer for no shot.
    EXPECT_EQ(Trajectory::HitTargetByAngle(start, {10, 0, 0}, kEarth, 90.0f), Vector3::zero);
    EXPECT_EQ(Trajectory::HitTargetByAngle(start, {10, 0, 0}, kEarth, -90.0f), Vector3::zero);
    // 45 degrees climbs one unit per unit: a target two units up per unit across is above it.
    EXPECT_EQ(Trajectory::HitTargetByAngle(start, {5, 10, 0}, kEarth, 45.0f), Vector3::zero);
}

TEST(Trajectory, ShotsAtASpeedLeaveAtThatSpeedAndTheLobFliesHigher) {
    for (const Shot& s : kShots) {
        SCOPED_TRACE(testing::Message() << "target " << s.target.z);
        // On level ground under 9.81 this speed carries 225 / 9.81, about 22.9 units. The farthest
        // target is about 12.2 away, so each has both a flat shot and a lob.
        const float speed = 15.0f;
        const Vector3 flat = Trajectory::HitTargetBySpeedMin(s.start, s.target, s.gravity, speed);
        const Vector3 lob = Trajectory::HitTargetBySpeedMax(s.start, s.target, s.gravity, speed);
        EXPECT_NEAR(flat.magnitude(), speed, 1e-3f);
        EXPECT_NEAR(lob.magnitude(), speed, 1e-3f);
        // Two angles reach a target within range at the same speed; the Min version must give the
        // lower one and the Max version the higher.
        EXPECT_LT(Elevation(flat, s.gravity), Elevation(lob, s.gravity));
        for (const Vector3& v : {flat, lob}) {
            const float t = TimeToReach(s.start, s.target, v, s.gravity);
            ExpectNear(PositionAt(s.start, v, s.gravity, t), s.target, 2e-3f);
        }
    }
}

TEST(Trajectory, ATargetAtTheEdgeOfReachGetsOneShotAndOneBeyondGetsTheFarthestShot) {
    // At speed 10 under gravity 10 a level shot carries at most 10 units, at 45 degrees.
    const Vector3 gravity{0.0f, -10.0f, 0.0f};
    const Vector3 edgeFlat = Trajectory::HitTargetBySpeedMin({0, 0, 0}, {10, 0, 0}, gravity, 10.0f);
    const Vector3 edgeLob = Trajectory::HitTargetBySpeedMax({0, 0, 0}, {10, 0, 0}, gravity, 10.0f);
    // At exactly the full reach, 10 * 10 / 10 = 10 units, the two angles fall together, so both
    // functions must return the same velocity.
    EXPECT_EQ(edgeFlat, edgeLob);
    EXPECT_NEAR(Elevation(edgeFlat, gravity), 45.0f, 1e-3f);

    const Vector3 beyond = Trajectory::HitTargetBySpeedMax({0, 0, 0}, {0, 0, 30}, gravity, 10.0f);
    // The target is three times as far as the shot can carry. The answer is still a shot at full
    // speed, at 45 degrees towards the target: 7.07 up and 7.07 along z.
    EXPECT_EQ(beyond, Vector3(0.0f, 10.0f * 0.70710677f, 10.0f * 0.70710677f));
    EXPECT_EQ(Trajectory::HitTargetBySpeedMin({0, 0, 0}, {0, 0, 30}, gravity, 10.0f), beyond);
}

TEST(Trajectory, TheTwoPartsOfAnOffsetAddUpAndTheHorizontalOneVanishesAlongGravity) {
    const Vector3 d{3, -4, 5};
    const Vector3 h = Trajectory::GetHorizontalVector(d, kEarth);
    const Vector3 v = Trajectory::GetVerticalVector(d, kEarth);
    ExpectNear(h, {3, 0, 5}, 1e-5f);
    ExpectNear(v, {0, -4, 0}, 1e-5f);
    // An offset along gravity has no horizontal part, and the result must be exactly zero, not a
    // small remainder of rounding.
    EXPECT_EQ(Trajectory::GetHorizontalVector({0, -7, 0}, kEarth), Vector3::zero);
}

}  // namespace
