#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` (full edge lengths) around the offset, turned with the object about Z.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(ShapeType::Box) {}

    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size);

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
