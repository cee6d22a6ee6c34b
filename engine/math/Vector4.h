/*
 * Four-component float vector whose operations treat w like the other components, in lengths, dot
 * products and comparisons alike. The arithmetic operators return new values, and the compound
 * assignments and interpolation are built on them. Conversions to and from Vector3 are implicit,
 * so mixed expressions can lose or zero w without a cast in sight.
 */
#pragma once
// A 4D vector of floats: homogeneous coordinates and matrix columns. Converts implicitly to and
// from Vector3 (w dropped, or 0). `==` is approximate; `Equals` compares exactly.

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    // Below this magnitude a vector has no direction.
    static constexpr float kEpsilon = 1e-5f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z = 0.0f, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    // A w of 0 makes the vector a direction in homogeneous coordinates, which translation leaves
    // alone. A point needs w = 1, given through the four-float constructor.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    constexpr float& operator[](int index) {
        // With asserts compiled out, an index outside 0 to 3 refers to w.
        assert(index >= 0 && index < 4 && "Vector4 index must be 0 to 3");
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4 && "Vector4 index must be 0 to 3");
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Zero for vectors too short to have a direction.
    Vector4 normalized() const {
        // The length is taken once, and the threshold below also keeps a zero vector from being
        // divided by zero.
        const float length = magnitude();
        return length > kEpsilon ? *this / length : Vector4();
    }
    void Normalize() { *this = normalized(); }
    // The static overload builds a complete new value before the assignment, so v.Scale(v) squares
    // each component as expected.
    constexpr void Scale(const Vector4& scale) { *this = Scale(*this, scale); }
    constexpr bool Equals(const Vector4& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // At t = 1 the result can miss b by rounding. With a.x = 1e8 and b.x = 1, the difference
    // rounds to -1e8 and x comes out as 0.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    // A negative maxDistanceDelta moves away from target without limit. From the origin towards
    // (3, 4, 0, 0) with a step of 2, the squared distance 25 exceeds 4, so the result is (0.6,
    // 0.8, 0, 0) * 2 = (1.2, 1.6, 0, 0).
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                               float maxDistanceDelta) {
        const Vector4 toTarget = target - current;
        const float sqrDistance = toTarget.sqrMagnitude();
        // The zero test comes first because the division below needs a distance, even when the
        // step is negative.
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    // Dividing by the squared length means onNormal need not be a unit vector. Projecting (3, 4,
    // 0, 0) on (2, 0, 0, 0) gives a factor of 6 / 4 = 1.5 and the result (3, 0, 0, 0). A nearly
    // zero onNormal gives zero.
    static constexpr Vector4 Project(const Vector4& vector, const Vector4& onNormal) {
        const float sqrLength = Dot(onNormal, onNormal);
        if (sqrLength < Mathf::Epsilon) return Vector4();
        return onNormal * (Dot(vector, onNormal) / sqrLength);
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(const Vector4& v, float d) {
        return {v.x * d, v.y * d, v.z * d, v.w * d};
    }
    friend constexpr Vector4 operator*(float d, const Vector4& v) { return v * d; }
    friend constexpr Vector4 operator/(const Vector4& v, float d) {
        return {v.x / d, v.y / d, v.z / d, v.w / d};
    }
    constexpr Vector4& operator+=(const Vector4& v) { return *this = *this + v; }
    constexpr Vector4& operator-=(const Vector4& v) { return *this = *this - v; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }

    // Equal means less than 1e-5 apart. This is not transitive: a may equal b and b equal c while
    // a and c differ, so do not use it as a key comparison.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return (a - b).sqrMagnitude() < 1e-10f;
    }

    // "(x, y, z, w)" with two decimals.
    friend std::ostream& operator<<(std::ostream& os, const Vector4& v);
};

// Defined outside the struct, where the type is complete and can be constexpr; inline allows the
// header in many translation units.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace engine
