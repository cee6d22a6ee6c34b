/*
 * Stores a box's edge lengths and reports the changed shape to the collider.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = {Mathf::Abs(size.x), Mathf::Abs(size.y), Mathf::Abs(size.z)};
    ShapeChanged();
}

}  // namespace engine
