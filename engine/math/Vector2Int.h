/*
 * Does exact integer arithmetic on a pair of ints and hands over to Vector2 where fractions are
 * needed. The implicit conversion goes one way only: coming back from floats requires choosing
 * FloorToInt, CeilToInt or RoundToInt. Set, Clamp, the member Scale and the compound operators
 * change the object, while the static functions and free operators return new values. Integer
 * results must fit in an int, since nothing here checks for overflow.
 */
#pragma once
// A 2D vector of ints: grid cells and pixel coordinates. Converts implicitly to Vector2; scaling by
// a float is refused rather than silently truncated.

#include <cassert>
#include <cmath>
#include <concepts>
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    // Lets a cell stand in wherever a Vector2 is expected, so adding a Vector2 to a cell is done
    // in floats. Floats hold integers exactly up to 16777216; larger ones may be rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    constexpr int& operator[](int index) {
        assert(index >= 0 && index < 2 && "Vector2Int index must be 0 or 1");
        return index == 0 ? x : y;
    }
    constexpr int operator[](int index) const {
        assert(index >= 0 && index < 2 && "Vector2Int index must be 0 or 1");
        return index == 0 ? x : y;
    }

    constexpr void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }

    // Converts before squaring, so the squares are not bound by the range of int: (40000, 30000)
    // gives 50000.
    float magnitude() const {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        return std::sqrt(fx * fx + fy * fy);
    }
    // Stays in int, so the sum must not exceed 2147483647; (40000, 30000) would need 2500000000.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    constexpr void Scale(const Vector2Int& scale) {
        x *= scale.x;
        y *= scale.y;
    }
    // Limits each axis by its own pair of bounds, changing this vector in place.
    constexpr void Clamp(const Vector2Int& min, const Vector2Int& max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
    }

    static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // This and the next two differ only in the Mathf rounding applied to each component.
    static Vector2Int FloorToInt(const Vector2& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int CeilToInt(const Vector2& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
    }
    static Vector2Int RoundToInt(const Vector2& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2Int operator*(const Vector2Int& v, int d) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& v) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Integer division truncates towards zero, so (-3, 3) / 2 is (-1, 1), and cells on either side
    // of the origin are not grouped evenly. A zero d is undefined behaviour.
    friend constexpr Vector2Int operator/(const Vector2Int& v, int d) { return {v.x / d, v.y / d}; }
    // Without these deleted overloads a float factor would convert to int and pick the operators
    // above: (3, 5) * 0.5f would become (0, 0). The template matches the floating-point type
    // exactly, so it wins and the call fails to compile. Convert to Vector2 first to scale by a
    // fraction.
    template <std::floating_point F>
    friend Vector2Int operator*(const Vector2Int&, F) = delete;
    template <std::floating_point F>
    friend Vector2Int operator*(F, const Vector2Int&) = delete;
    template <std::floating_point F>
    friend Vector2Int operator/(const Vector2Int&, F) = delete;
    constexpr Vector2Int& operator+=(const Vector2Int& v) { return *this = *this + v; }
    constexpr Vector2Int& operator-=(const Vector2Int& v) { return *this = *this - v; }
    constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
    constexpr Vector2Int& operator/=(int d) { return *this = *this / d; }

    // Compares both components exactly, unlike the approximate comparison of Vector2, which
    // applies when one side is a Vector2.
    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) = default;

    // "(x, y)".
    friend std::ostream& operator<<(std::ostream& os, const Vector2Int& v);
};

// Defined after the class because a constexpr object needs its type to be complete.
inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

}  // namespace engine
