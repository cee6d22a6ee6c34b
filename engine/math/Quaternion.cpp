#include "engine/math/Quaternion.h"

#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// Below this cosine of the X angle (within about 0.0002 degrees of a pole) float quaternions no
// longer tell the Y and Z angles apart, so Z is folded into Y.
constexpr double kGimbalLockCosine = 3e-6;

float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    const float wrapped = static_cast<float>(degrees);
    // Angles a hair below 0 land on 360 once rounded to float.
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

// The quaternion of the rotation matrix with the orthonormal columns right, up, forward.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates for the best precision.
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    // qY * qX * qZ, multiplied out.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // In double: the matrix terms cancel badly in float near the poles.
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length == 0.0) return Vector3::zero;
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;

    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // R = Ry * Rx * Rz gives m12 = -sin(x), m10 / m11 = tan(z), m02 / m22 = tan(y).
    const double cosX = std::hypot(m10, m11);
    const double angleX = std::atan2(-m12, cosX);
    if (cosX > kGimbalLockCosine) {
        return {WrapDegrees(angleX), WrapDegrees(std::atan2(m02, m22)),
                WrapDegrees(std::atan2(m10, m11))};
    }
    // With z = 0, R = Ry * Rx: m00 = cos(y), m20 = -sin(y).
    return {WrapDegrees(angleX), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float sine = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (sine < 1e-7f) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    angle = 2.0f * std::atan2(sine, q.w) * Mathf::Rad2Deg;
    axis = Vector3(q.x / sine, q.y / sine, q.z / sine);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float length = axis.magnitude();
    if (length < Vector3::kEpsilon) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const float forwardLength = forward.magnitude();
    if (forwardLength < Vector3::kEpsilon) return identity;
    const Vector3 f = forward / forwardLength;
    const Vector3 side = Vector3::Cross(upwards, f);
    const float sideLength = side.magnitude();
    if (sideLength <= 1e-6f * upwards.magnitude() || sideLength < Mathf::Epsilon * 8.0f) {
        return FromToRotation(Vector3::forward, f);
    }
    const Vector3 r = side / sideLength;
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const float fromLength = from.magnitude();
    const float toLength = to.magnitude();
    if (fromLength < Vector3::kEpsilon || toLength < Vector3::kEpsilon) return identity;
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    const float dot = Vector3::Dot(a, b);
    const Vector3 cross = Vector3::Cross(a, b);
    // The turn is (sin(angle / 2) * axis, cos(angle / 2)) with |cross| = sin(angle) and dot =
    // cos(angle). Each half-angle term comes from the side of the dot product where 1 +- dot does
    // not cancel: near opposite directions cos(angle / 2) = |cross| / (2 sin(angle / 2)).
    if (dot >= 0.0f) {
        const float cosHalf = std::sqrt((1.0f + dot) * 0.5f);
        const Vector3 v = cross / (2.0f * cosHalf);
        return Normalize({v.x, v.y, v.z, cosHalf});
    }
    const float crossLength = cross.magnitude();
    if (crossLength < 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to them.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.magnitude() < 1e-3f) axis = Vector3::Cross(Vector3::up, a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const float sinHalf = std::sqrt((1.0f - dot) * 0.5f);
    const Vector3 v = cross * (sinHalf / crossLength);
    return Normalize({v.x, v.y, v.z, crossLength / (2.0f * sinHalf)});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + t * (sign * b.x - a.x), a.y + t * (sign * b.y - a.y),
                      a.z + t * (sign * b.z - a.z), a.w + t * (sign * b.w - a.w)});
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion end = b;
    if (dot < 0.0f) {
        dot = -dot;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float weightA = 1.0f - t;
    float weightB = t;
    // Nearly equal rotations: sin(theta) vanishes and the linear blend is as exact.
    if (dot < 0.9995f) {
        const float theta = std::acos(dot);
        const float sinTheta = std::sin(theta);
        weightA = std::sin((1.0f - t) * theta) / sinTheta;
        weightB = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * weightA + end.x * weightB, a.y * weightA + end.y * weightB,
                      a.z * weightA + end.z * weightB, a.w * weightA + end.w * weightB});
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return os << text;
}

}  // namespace engine
