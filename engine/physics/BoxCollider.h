#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (local, full edge lengths) around `center`, turned with the object.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ShapeType::Box) {}

    const Vector3& size() const { return size_; }
    // Negative edges count as their length.
    void SetSize(const Vector3& size);

private:
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
