/*
 * Stores a capsule's sizes as magnitudes and passes each accepted change on through ShapeChanged,
 * so that a collider already in the world is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = Mathf::Abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = Mathf::Abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Refused before it is stored, because ColliderGeometry::Of uses the direction as an index
    // into the scale.
    if (direction < 0 || direction > 2) {
        Debug::LogError("CapsuleCollider direction " + std::to_string(direction) +
                            " is not an axis (0 X, 1 Y, 2 Z); it stays " +
                            std::to_string(direction_),
                        this);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

}  // namespace engine
