#pragma once
// The base of the 2D colliders: a shape in the XY plane (the object's position and scale in X
// and Y, its turn about Z), for trigger contacts only. Two colliders touch when one of them is a
// trigger, their shapes overlap and the layer matrix lets their layers collide; both objects
// then get OnTriggerEnter2D after the physics step, and OnTriggerExit2D when they part or one
// of them is disabled, deactivated or destroyed.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

class Collider2D : public Behaviour {
public:
    enum class ShapeType { Circle, Box };

    ~Collider2D() override;

    ShapeType shapeType() const { return shapeType_; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // The shape's centre in the object's local XY plane.
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset) { offset_ = offset; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider2D(ShapeType type) : shapeType_(type) {}

private:
    ShapeType shapeType_;
    bool isTrigger_ = false;
    Vector2 offset_;
    detail::Collider2DLink link_;
};

}  // namespace engine
