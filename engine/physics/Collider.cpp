/*
 * Keeps a collider's record in the physics world in step with the component: enabling adds it,
 * setters mark it changed, disabling removes it. link_.slot ties the two together, and without it
 * there is nothing to update.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ColliderGeometry.h"

namespace engine {

Collider::~Collider() {
    if (!link_.slot) return;
    // TryCurrent may give null, in which case there is no world left to tell.
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->ForgetCollider(*link_.slot);
}

void Collider::SetIsTrigger(bool trigger) {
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
    BulletWorld::Current().AddCollider(*this, link_);
}

void Collider::OnDisable() {
    if (!link_.slot) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->RemoveCollider(*link_.slot);
}

// Does nothing outside the world, so setters may be called before the collider is enabled.
void Collider::ShapeChanged() {
    if (!link_.slot) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->ColliderChanged(*link_.slot);
}

}  // namespace engine
