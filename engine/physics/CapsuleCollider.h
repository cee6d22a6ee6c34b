#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along the local axis `direction` (0 X, 1 Y, 2 Z). `height` is the
// whole length, caps included; a height under twice the radius gives a ball. The scale along the
// axis scales the height, the larger of the other two the radius.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ShapeType::Capsule) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Out-of-range axes are refused (and logged); the capsule keeps its axis.
    void SetDirection(int direction);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
