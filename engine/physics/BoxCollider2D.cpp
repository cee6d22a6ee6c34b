/*
 * Stores a rectangle's edge lengths as absolute values: (-2, 3) becomes (2, 3).
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    size_ = {Mathf::Abs(size.x), Mathf::Abs(size.y)};
}

}  // namespace engine
