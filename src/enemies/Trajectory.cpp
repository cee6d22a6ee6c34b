/*
 * Solves ballistic launches in two dimensions and turns the result back into a world vector.
 * Measure reduces start, target and gravity to a horizontal distance, a signed height and two unit
 * directions; the solvers work on those numbers and rebuild the velocity from horizontalDir and
 * up. Both speed variants share BySpeed and differ only in the root they take.
 */
#include "src/enemies/Trajectory.h"

#include <cmath>

using engine::Vector3;

namespace {

// The shot's frame: horizontal distance and direction, height against gravity, and "up".
struct Shot {
    Vector3 horizontalDir;
    float x;
    // Negative for a target below the start.
    float y;
    Vector3 up;
    float g;
};

// Lengths carry no sign, so the height gets its own from the dot product. With gravity (0, -10,
// 0), a target at (3, -4, 0) from the start gives x = 3, y = -4, g = 10.
Shot Measure(const Vector3& start, const Vector3& target, const Vector3& gravity) {
    const Vector3 d = target - start;
    const Vector3 h = Trajectory::GetHorizontalVector(d, gravity);
    const Vector3 v = Trajectory::GetVerticalVector(d, gravity);
    // A target level with the start counts as above it.
    const float sign = Vector3::Dot(v, -gravity) < 0.0f ? -1.0f : 1.0f;
    return {h.normalized(), h.magnitude(), v.magnitude() * sign, -gravity.normalized(),
            gravity.magnitude()};
}

constexpr float kDegToRad = 0.017453292f;
// sqrt(1/2) as a float: the sine and cosine of 45 degrees.
constexpr float kHalfSqrt2 = 0.70710677f;

Vector3 BySpeed(const Vector3& start, const Vector3& target, const Vector3& gravity, float w,
                bool lob) {
    const Shot s = Measure(start, target, gravity);
    const float w2 = w * w;
    // The launch angle solves a quadratic in its tangent, and a negative value here means no
    // solution. For g = 10, x = 10, y = 0 and w2 = 125 the root is 75, so the tangent is 0.5 for
    // the flat shot and 2 for the lob; at w2 = 100 both meet at 45 degrees.
    const float discriminant = w2 * w2 - s.g * (s.g * s.x * s.x + 2.0f * s.y * w2);
    if (discriminant < 0.0f) {
        return s.horizontalDir * w * kHalfSqrt2 + s.up * w * kHalfSqrt2;
    }
    const float root = std::sqrt(discriminant);
    const float alpha = std::atan((lob ? w2 + root : w2 - root) / (s.g * s.x));
    return s.horizontalDir * w * std::cos(alpha) + s.up * w * std::sin(alpha);
}

}  // namespace

Vector3 Trajectory::GetVerticalVector(const Vector3& AtoB, const Vector3& gravityBase) {
    return Vector3::Project(AtoB, gravityBase);
}

Vector3 Trajectory::GetHorizontalVector(const Vector3& AtoB, const Vector3& gravityBase) {
    // The double cross product is the perpendicular part times gravity's squared length, so it
    // serves only as a direction to project on.
    const Vector3 across = Vector3::Cross(gravityBase, Vector3::Cross(AtoB, gravityBase));
    return Vector3::Project(AtoB, across);
}

Vector3 Trajectory::HitTargetAtTime(const Vector3& startPosition, const Vector3& targetPosition,
                                    const Vector3& gravityBase, float timeToTarget) {
    const Shot s = Measure(startPosition, targetPosition, gravityBase);
    const float t = timeToTarget;
    // The upward speed also makes up for the fall: x = 10, y = 0, g = 10 and t = 2 give 5 across
    // and 10 up. The time must not be zero, as it divides both parts.
    return s.horizontalDir * (s.x / t) + s.up * ((s.y + 0.5f * s.g * t * t) / t);
}

Vector3 Trajectory::HitTargetByAngle(const Vector3& startPosition, const Vector3& targetPosition,
                                     const Vector3& gravityBase, float limitAngle) {
    if (limitAngle == 90.0f || limitAngle == -90.0f) return Vector3::zero;
    const Shot s = Measure(startPosition, targetPosition, gravityBase);
    const float theta = limitAngle * kDegToRad;
    const float sin = std::sin(theta);
    const float cos = std::cos(theta);
    // Compares the target's slope with the launch slope. At 45 degrees, x = 10 and y = 12 give 1.2
    // against 1, and the square root below would be of a negative number.
    if (s.y / s.x > sin / cos) return Vector3::zero;
    // This is the horizontal speed alone; dividing by cos gives the full launch speed. At 45
    // degrees with x = 10, y = 0 and g = 10 it is about 7.07, for a launch speed of 10.
    const float u = std::sqrt(s.x * s.x * (s.g * 0.5f) / (s.x * std::tan(theta) - s.y));
    return (s.horizontalDir * cos + s.up * sin) * (u / cos);
}

Vector3 Trajectory::HitTargetBySpeedMin(const Vector3& startPosition, const Vector3& targetPosition,
                                        const Vector3& gravityBase, float launchSpeed) {
    return BySpeed(startPosition, targetPosition, gravityBase, launchSpeed, false);
}

Vector3 Trajectory::HitTargetBySpeedMax(const Vector3& startPosition, const Vector3& targetPosition,
                                        const Vector3& gravityBase, float launchSpeed) {
    return BySpeed(startPosition, targetPosition, gravityBase, launchSpeed, true);
}
