#pragma once
// A half-line from origin along a unit direction; the direction is normalised when set.

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

class Ray {
public:
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& origin) { origin_ = origin; }
    // A zero direction stays zero.
    void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

    // "Origin: (x, y, z), Dir: (x, y, z)".
    friend std::ostream& operator<<(std::ostream& os, const Ray& ray);

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward;
};

}  // namespace engine
