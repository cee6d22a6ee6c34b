#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A disc around the offset; the larger of the X and Y scales scales the radius.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(ShapeType::Circle) {}

    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius < 0 ? -radius : radius; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
