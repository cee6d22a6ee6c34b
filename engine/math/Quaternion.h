#pragma once
// Unit quaternions for rotations in the engine's left-handed, Y-up space. Angles are in degrees.
// `a * b` applies b first, then a; `q * v` rotates v. Euler angles apply Z, then X, then Y:
// Euler(x, y, z) == Euler(0, y, 0) * Euler(x, 0, 0) * Euler(0, 0, z).
// A default-constructed Quaternion is the identity, so an unset rotation leaves things unturned.

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    // Rotations whose dot product exceeds this are the same rotation for == and Angle.
    static constexpr float kEqualDot = 1.0f - 1e-6f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4 && "Quaternion index must be 0 to 3");
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4 && "Quaternion index must be 0 to 3");
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Each angle in [0, 360). Near the poles (x = +-90) z is taken as 0 and y carries the turn.
    Vector3 eulerAngles() const;
    // The unit quaternion of the same rotation; the identity for a (nearly) zero quaternion.
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees in [0, 360] and a unit axis; the identity gives 0 about the X axis.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    constexpr bool Equals(const Quaternion& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // A turn of angle degrees about axis, clockwise seen from the axis' tip (left-handed); the
    // identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The rotation that turns Vector3::forward to forward with its up as near upwards as the two
    // allow. The identity for a zero forward; when forward is parallel to upwards it is the
    // shortest turn from Vector3::forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // The shortest turn that takes the direction from to the direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Inverse(const Quaternion& q) {
        const float sqrLength = Dot(q, q);
        if (sqrLength == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
        const float k = 1.0f / sqrLength;
        return {-q.x * k, -q.y * k, -q.z * k, q.w * k};
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations; 0 for rotations that compare equal.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
        return dot > kEqualDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Normalize(const Quaternion& q) {
        const float length = std::sqrt(Dot(q, q));
        if (length < Mathf::Epsilon) return identity;
        return {q.x / length, q.y / length, q.z / length, q.w / length};
    }

    // Normalised linear blends along the shorter way round; cheaper than Slerp, uneven in speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant-speed interpolation along the shorter arc.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (negative values turn away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta) {
        const float angle = Angle(from, to);
        if (angle == 0.0f || maxDegreesDelta >= angle) return to;
        return SlerpUnclamped(from, to, maxDegreesDelta / angle);
    }

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // The rotated unit axes: the columns of the rotation matrix, which both rotating a vector
    // and building a transform matrix use.
    struct Basis {
        Vector3 right, up, forward;
    };
    constexpr Basis RotatedAxes() const {
        const float x2 = x * 2.0f;
        const float y2 = y * 2.0f;
        const float z2 = z * 2.0f;
        const float xx = x * x2;
        const float yy = y * y2;
        const float zz = z * z2;
        const float xy = x * y2;
        const float xz = x * z2;
        const float yz = y * z2;
        const float wx = w * x2;
        const float wy = w * y2;
        const float wz = w * z2;
        return {{1.0f - (yy + zz), xy + wz, xz - wy},
                {xy - wz, 1.0f - (xx + zz), yz + wx},
                {xz + wy, yz - wx, 1.0f - (xx + yy)}};
    }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Basis b = q.RotatedAxes();
        return {b.right.x * v.x + b.up.x * v.y + b.forward.x * v.z,
                b.right.y * v.x + b.up.y * v.y + b.forward.y * v.z,
                b.right.z * v.x + b.up.z * v.y + b.forward.z * v.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }

    // The same rotation within float noise. q and -q are the same rotation yet compare unequal;
    // use Angle(a, b) == 0 where the sign may differ.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return Dot(a, b) > kEqualDot;
    }

    // "(x, y, z, w)" with five decimals.
    friend std::ostream& operator<<(std::ostream& os, const Quaternion& q);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
