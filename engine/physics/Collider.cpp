/*
 * Ties a 3D collider's life to the physics world: enabling registers it, disabling removes it, and
 * destruction drops it without callbacks if it still holds a slot.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (!slot_) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->ForgetCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again costs no rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    return detail::ColliderGeometry::Of(*this).bounds();
}

void Collider::OnEnable() {
    BulletWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    // Leaving uses TryCurrent, since the world may already be gone.
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Outside the world there is no placed shape to refresh.
    if (!slot_) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->ColliderChanged(*this);
}

}  // namespace engine
