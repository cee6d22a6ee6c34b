/*
 * Does plane geometry on a pair of floats. Static functions and free operators leave their vector
 * operands alone, apart from the velocity that SmoothDamp updates; Set, Normalize, the member
 * Scale and the compound operators write to the object itself. Functions that divide by a length
 * deal with a zero length first, whereas the / operators divide without a test. Whatever needs a
 * square root or an arctangent is not constexpr.
 */
#pragma once
// A 2D vector of floats: positions and directions on screen and in UI space. `==` is approximate
// (what gameplay comparisons want); `Equals` compares exactly.

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    // Below this magnitude a vector has no direction.
    static constexpr float kEpsilon = 1e-5f;
    // Below this product of magnitudes an angle between vectors is meaningless.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // These can only be declared here, since Vector2 is incomplete inside its own body; the
    // definitions follow the class.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    constexpr float& operator[](int index) {
        // With NDEBUG defined the assert disappears, and an index other than 0 then selects y.
        assert(index >= 0 && index < 2 && "Vector2 index must be 0 or 1");
        return index == 0 ? x : y;
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 2 && "Vector2 index must be 0 or 1");
        return index == 0 ? x : y;
    }

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when lengths are only compared; compare it with the square of the
    // limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero for vectors too short to have a direction.
    Vector2 normalized() const {
        const float length = magnitude();
        return length > kEpsilon ? Vector2(x / length, y / length) : Vector2();
    }
    // A vector too short to have a direction becomes zero, so the result is not guaranteed to have
    // length 1.
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }
    constexpr bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    // Clamping t keeps the result on the segment from a to b; LerpUnclamped extrapolates instead,
    // so t = 1.5 between 2 and 4 gives 5.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta) {
        const Vector2 toTarget = target - current;
        const float sqrDistance = toTarget.sqrMagnitude();
        // Arriving returns target itself, free of rounding, and a zero distance must stop here to
        // avoid dividing by it. The sign test matters because squaring would hide a negative step:
        // -10 must move away from a target 5 units off, not jump to it.
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // A unit direction times the step: from (0, 0) towards (3, 4) with a step of 2, the
        // distance is 5 and the result (1.2, 1.6).
        return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength) {
        const float sqrLength = vector.sqrMagnitude();
        // The squared comparison avoids a root for vectors already short enough, and an infinite
        // maxLength passes finite vectors through unchanged. Otherwise the direction is kept: (6,
        // 8) limited to 5 becomes (3, 4).
        if (sqrLength <= maxLength * maxLength) return vector;
        return vector / std::sqrt(sqrLength) * maxLength;
    }
    // Dividing by the squared length means onNormal need not be a unit vector. One too short to
    // give a direction yields zero.
    static constexpr Vector2 Project(const Vector2& vector, const Vector2& onNormal) {
        const float sqrLength = Dot(onNormal, onNormal);
        if (sqrLength < Mathf::Epsilon) return Vector2();
        return onNormal * (Dot(vector, onNormal) / sqrLength);
    }
    // In two dimensions the plane is the line perpendicular to planeNormal, and the result is what
    // remains after Project's part is removed. For (3, 4) and normal (0, 2) the factor is 8 / 4 =
    // 2, which leaves (3, 0). Without a usable normal the vector comes back unchanged.
    static constexpr Vector2 ProjectOnPlane(const Vector2& vector, const Vector2& planeNormal) {
        const float sqrLength = Dot(planeNormal, planeNormal);
        if (sqrLength < Mathf::Epsilon) return vector;
        return vector - planeNormal * (Dot(vector, planeNormal) / sqrLength);
    }
    // inNormal must have length 1, as nothing here divides by its length. Example: (1, -1) against
    // (0, 1) has dot product -1, so (0, 2) is added and the result is (1, 1).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
    }
    // Unsigned, in degrees; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        if (std::sqrt(from.sqrMagnitude() * to.sqrMagnitude()) < kEpsilonNormalSqrt) return 0.0f;
        const float cross = from.x * to.y - from.y * to.x;
        // Cross and dot products both scale with the two lengths, so atan2 needs no normalised
        // input, and it stays accurate near 0 and 180 degrees, where an arccosine loses precision.
        // Dropping the sign of cross keeps the result between 0 and 180.
        return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The cross product supplies the turning direction that Angle discards: from (1, 0) to (0,
        // -1) it is -1, giving -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // The vector turned a quarter counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& direction) {
        // For example, (3, 1) becomes (-1, 3); the length does not change.
        return {-direction.y, direction.x};
    }
    // The spring of Mathf::SmoothDamp in the plane; pass Mathf::Infinity for no speed limit.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float d) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& v) { return {v.x * d, v.y * d}; }
    // Multiplies component by component, like Scale; use Dot for the scalar product.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    friend constexpr Vector2 operator/(const Vector2& v, float d) { return {v.x / d, v.y / d}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
        return {a.x / b.x, a.y / b.y};
    }
    // The compound forms compute the whole result before assigning it, so v += v or v /= v reads
    // the old components throughout.
    constexpr Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
    constexpr Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator*=(const Vector2& v) { return *this = *this * v; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    constexpr Vector2& operator/=(const Vector2& v) { return *this = *this / v; }

    // Equal means less than about 1e-5 apart, as 1e-10 is the square of that distance. The
    // relation is not transitive: a chain of close neighbours can join vectors that compare
    // unequal.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        return (a - b).sqrMagnitude() < 1e-10f;
    }

    // "(x, y)" with two decimals.
    friend std::ostream& operator<<(std::ostream& os, const Vector2& v);
};

// Being inline, these can be defined in a header that several source files include.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace engine
