#pragma once
// A collider's shape in world space as its transform places it now: the scale applied to the
// sizes, the centre moved into the world.

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

struct ColliderGeometry {
    Collider::ShapeType type = Collider::ShapeType::Box;
    Vector3 position;     // world centre of the shape
    Quaternion rotation;  // world
    Vector3 scale;        // the transform's scale the sizes were taken with, every axis positive
    Vector3 halfExtents;  // box
    float radius = 0.0f;  // sphere, capsule
    float halfSegment = 0.0f;  // capsule: from the centre to the centre of each cap
    int axis = 1;              // capsule

    // Sizes below this are raised to it so that no shape is empty.
    static constexpr float kMinimumSize = 1e-4f;

    static ColliderGeometry Of(const Collider& collider);
    Bounds bounds() const;
};

}  // namespace engine::detail
