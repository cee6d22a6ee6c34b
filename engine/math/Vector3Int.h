/*
 * Integer counterpart of Vector3 for addressing cells, with exact arithmetic and exact comparison.
 * Floats come in through the named rounding functions, which make the caller choose a direction,
 * and go out through the implicit conversion to Vector3. Lengths and distances take that
 * conversion too, while squared lengths stay in int.
 */
#pragma once
// A 3D vector of ints: voxel and grid cells. Converts implicitly to Vector3; scaling by a float is
// refused rather than silently truncated.

#include <cassert>
#include <cmath>
#include <concepts>
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z = 0) : x(x), y(y), z(z) {}
    // A float holds every int exactly up to 16,777,216 in magnitude; larger coordinates may be
    // rounded.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // The constants can only be declared here, as the type is incomplete inside its own body;
    // their values follow after the struct.
    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    constexpr int& operator[](int index) {
        // With asserts compiled out, an index outside 0 to 2 refers to z.
        assert(index >= 0 && index < 3 && "Vector3Int index must be 0, 1 or 2");
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr int operator[](int index) const {
        assert(index >= 0 && index < 3 && "Vector3Int index must be 0, 1 or 2");
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr void Set(int newX, int newY, int newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    // Squares are taken in float, so they do not overflow int as those of sqrMagnitude can.
    float magnitude() const { return static_cast<Vector3>(*this).magnitude(); }
    // The sum must fit an int: 30000 on each axis gives 2,700,000,000, beyond the 32-bit limit of
    // 2,147,483,647.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    constexpr void Scale(const Vector3Int& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    // Each axis is limited on its own, which confines the cell to the box with corners min and
    // max, both included.
    constexpr void Clamp(const Vector3Int& min, const Vector3Int& max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
        z = Mathf::Clamp(z, min.z, max.z);
    }

    // The difference is taken in int before the conversion, so neighbouring cells far from the
    // origin keep their exact offset.
    static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Rounds towards negative infinity, so -0.5 lands in cell -1, where a cast would give 0 and
    // merge the cells on either side of the origin.
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3Int operator*(const Vector3Int& v, int d) {
        return {v.x * d, v.y * d, v.z * d};
    }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& v) { return v * d; }
    // Multiplies axis by axis; this is neither a dot nor a cross product.
    friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
        return Scale(a, b);
    }
    // Int division truncates towards zero: (-3, 3, 5) / 2 is (-1, 1, 2). It therefore does not
    // match FloorToInt for negative cells, and d must not be zero.
    friend constexpr Vector3Int operator/(const Vector3Int& v, int d) {
        return {v.x / d, v.y / d, v.z / d};
    }
    // Without these deleted overloads, v * 0.5f would convert 0.5f to the int 0 and yield a zero
    // vector. The template matches a float exactly and so wins over the int overload. Convert to
    // Vector3 first to scale by a fraction.
    template <std::floating_point F>
    friend Vector3Int operator*(const Vector3Int&, F) = delete;
    template <std::floating_point F>
    friend Vector3Int operator*(F, const Vector3Int&) = delete;
    template <std::floating_point F>
    friend Vector3Int operator/(const Vector3Int&, F) = delete;
    constexpr Vector3Int& operator+=(const Vector3Int& v) { return *this = *this + v; }
    constexpr Vector3Int& operator-=(const Vector3Int& v) { return *this = *this - v; }
    constexpr Vector3Int& operator*=(int d) { return *this = *this * d; }
    constexpr Vector3Int& operator/=(int d) { return *this = *this / d; }

    // Exact, unlike the approximate comparison of Vector3.
    friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) = default;

    // "(x, y, z)".
    friend std::ostream& operator<<(std::ostream& os, const Vector3Int& v);
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

}  // namespace engine
