#pragma once
// A cell of an integer 3D grid.

#include "engine/math/Vector3.h"

namespace Quillmere {

struct Point3D {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Point3D() = default;
    constexpr Point3D(int aX, int aY, int aZ) : x(aX), y(aY), z(aZ) {}

    constexpr void Set(int aX, int aY, int aZ) {
        x = aX;
        y = aY;
        z = aZ;
    }

    // True only when every coordinate differs, so it is not the negation of ==.
    constexpr bool NotEquals(const Point3D& p) const { return x != p.x && y != p.y && z != p.z; }

    engine::Vector3 ToVector3(const engine::Vector3& offset = engine::Vector3::zero) const {
        return {static_cast<float>(x) + offset.x, static_cast<float>(y) + offset.y,
                static_cast<float>(z) + offset.z};
    }

    friend constexpr bool operator==(const Point3D&, const Point3D&) = default;
};

}  // namespace Quillmere
