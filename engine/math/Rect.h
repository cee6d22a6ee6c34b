#pragma once
// A 2D rectangle from its corner (x, y) and size; screen and UI space. Contains treats the max
// edges as outside, so rectangles that tile a plane never share a point.

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // [xMin, xMax) x [yMin, yMax). With allowInverse a negative width or height counts as the
    // rectangle it spans.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Contains(const Vector2& point, bool allowInverse) const {
        return (allowInverse ? OrderedMinMax() : *this).Contains(point);
    }
    // Sharing only an edge is no overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return OrderedMinMax().Overlaps(other.OrderedMinMax());
    }

    // (0, 0) is the min corner, (1, 1) the max corner; coordinates are clamped to [0, 1].
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
        return {Mathf::Lerp(rect.xMin(), rect.xMax(), normalized.x),
                Mathf::Lerp(rect.yMin(), rect.yMax(), normalized.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& rect, const Vector2& point) {
        return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), point.x),
                Mathf::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;

    // "(x:0.00, y:0.00, width:0.00, height:0.00)".
    friend std::ostream& operator<<(std::ostream& os, const Rect& rect);

private:
    constexpr Rect OrderedMinMax() const {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()),
                          Mathf::Max(xMin(), xMax()), Mathf::Max(yMin(), yMax()));
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
