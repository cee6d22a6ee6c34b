#pragma once
// The base of the 3D colliders: a shape on a game object, solid or a trigger, in the physics world
// while it is enabled on an active object. A collider belongs to the first Rigidbody on its object
// or up its hierarchy and moves with it; without one it is static level geometry that follows its
// transform (moving it moves the geometry at the next physics step). It collides, is found by
// queries and touches triggers as its game object's layer. Sizes are local: the transform's scale
// applies to them.

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    enum class ShapeType { Box, Sphere, Capsule };

    ~Collider() override;

    ShapeType shapeType() const { return shapeType_; }

    // A trigger has no collision response: it reports what overlaps it through OnTriggerEnter and
    // OnTriggerExit, and is found by overlap queries but not by raycasts.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The shape's centre in the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The first Rigidbody on this object or up its hierarchy; null for static geometry.
    Rigidbody* attachedRigidbody() const;

    // The world-space box around the shape, from the transform as it is now.
    Bounds bounds() const;

    // The physics world's record of this collider: opaque outside the world, null while the
    // collider is not in it.
    detail::ColliderSlot* worldSlot() const { return link_.slot; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ShapeType type) : shapeType_(type) {}
    // The world rebuilds the shape at the next physics step or query.
    void ShapeChanged();

private:
    ShapeType shapeType_;
    bool isTrigger_ = false;
    Vector3 center_ = Vector3::zero;
    detail::ColliderLink link_;
};

}  // namespace engine
