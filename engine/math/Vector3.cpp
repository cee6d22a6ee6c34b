/*
 * Implements the longer vector operations: a damped spring towards a moving target, and turning
 * one vector towards another by a step or a fraction. The turning methods split vectors into
 * length and unit direction, turn the direction about a perpendicular axis and scale the result
 * back. Where no direction or turning axis can be told, they fall back to straight-line movement
 * or interpolation.
 */
#include "engine/math/Vector3.h"

#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// Any unit vector perpendicular to the unit vector n.
Vector3 OrthoNormalVector(const Vector3& n) {
    // Picks the pair of components whose squares sum to at least about 0.5, so k stays finite. For
    // (0, 0, 1) this branch has k = 1 and returns (0, -1, 0); the other would divide by zero.
    if (Mathf::Abs(n.z) > 0.70710678f) {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

// Turns the unit vector v about the unit axis perpendicular to it.
Vector3 TurnAbout(const Vector3& v, const Vector3& axis, float radians) {
    // Rodrigues' rotation without its term along the axis, which is zero because v is
    // perpendicular to axis.
    return v * std::cos(radians) + Vector3::Cross(axis, v) * std::sin(radians);
}

// A negative maxDelta moves away from the goal. From 5 to 2 with maxDelta 1, delta is -3 and the
// result is 5 - 1 = 4.
float ClampedMove(float from, float to, float maxDelta) {
    const float delta = to - from;
    return delta > 0.0f ? from + Mathf::Min(delta, maxDelta) : from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive product means output has passed the target, so it is pinned there and the
    // velocity dropped.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength <= kEpsilon || targetLength <= kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float dot = Dot(from, to);
    // Nearly parallel directions give a cross product too short to supply an axis.
    if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 turned;
    if (dot < -1.0f + kEpsilon) {
        // Opposite directions: every perpendicular axis is as short a way round as any other.
        turned = TurnAbout(from, OrthoNormalVector(from), Mathf::Min(maxRadiansDelta, Mathf::PI));
    } else {
        const Vector3 cross = Cross(from, to);
        // Both inputs are unit vectors, so these are the sine and cosine of the angle.
        const float angle = std::atan2(cross.magnitude(), dot);
        turned = TurnAbout(from, cross.normalized(), Mathf::Min(maxRadiansDelta, angle));
    }
    return turned * ClampedMove(currentLength, targetLength, maxMagnitudeDelta);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA <= kEpsilon || lengthB <= kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float dot = Dot(from, to);
    if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);

    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    if (dot < -1.0f + kEpsilon) {
        // Half a turn spread over t: t = 0.5 points along a perpendicular of a.
        return TurnAbout(from, OrthoNormalVector(from), Mathf::PI * t) * length;
    }
    const Vector3 cross = Cross(from, to);
    const float angle = std::atan2(cross.magnitude(), dot);
    return TurnAbout(from, cross.normalized(), angle * t) * length;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return os << text;
}

}  // namespace engine
