/*
 * Stores the radius by its absolute value, then calls ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = Mathf::Abs(radius);
    ShapeChanged();
}

}  // namespace engine
