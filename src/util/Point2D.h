#pragma once
// A cell of an integer grid.

namespace Quillmere {

struct Point2D {
    int x = 0;
    int y = 0;

    constexpr Point2D() = default;
    constexpr Point2D(int aX, int aY) : x(aX), y(aY) {}

    constexpr void Set(int aX, int aY) {
        x = aX;
        y = aY;
    }

    friend constexpr bool operator==(const Point2D&, const Point2D&) = default;
};

}  // namespace Quillmere
