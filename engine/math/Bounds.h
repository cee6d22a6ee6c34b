#pragma once
// An axis-aligned box given by its center and extents (half its size). Points on the faces are
// inside.

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    constexpr bool Contains(const Vector3& point) const {
        const Vector3 low = min();
        const Vector3 high = max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }
    // Grows the box just enough to hold the point, or the other box.
    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(const Bounds& bounds) {
        Encapsulate(bounds.min());
        Encapsulate(bounds.max());
    }
    // Adds amount to the size along every axis (half of it on each side).
    constexpr void Expand(float amount) { Expand(Vector3(amount, amount, amount)); }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 low = min();
        const Vector3 high = max();
        const Vector3 otherLow = other.min();
        const Vector3 otherHigh = other.max();
        return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y &&
               high.y >= otherLow.y && low.z <= otherHigh.z && high.z >= otherLow.z;
    }
    // The point itself when inside.
    constexpr Vector3 ClosestPoint(const Vector3& point) const {
        const Vector3 low = min();
        const Vector3 high = max();
        return {Mathf::Clamp(point.x, low.x, high.x), Mathf::Clamp(point.y, low.y, high.y),
                Mathf::Clamp(point.z, low.z, high.z)};
    }
    // 0 inside.
    constexpr float SqrDistance(const Vector3& point) const {
        return (ClosestPoint(point) - point).sqrMagnitude();
    }
    // True when the ray meets the box at or after its origin. distance is where the ray enters
    // the box: negative when the origin is inside (the entry lies behind it).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float distance;
        return IntersectRay(ray, distance);
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }

    // "Center: (x, y, z), Extents: (x, y, z)".
    friend std::ostream& operator<<(std::ostream& os, const Bounds& bounds);
};

}  // namespace engine
