#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ShapeType::Sphere) {}

    float radius() const { return radius_; }
    // Negative radii count as their size.
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
