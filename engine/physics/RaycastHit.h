#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// Where a ray met a collider: the distance along the ray, the point, the surface normal there
// (unit length, facing the ray) and the collider.
struct RaycastHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    Collider* collider = nullptr;
};

}  // namespace engine
