/*
 * Enters a 2D collider into the physics world when enabled and takes it out when disabled or
 * destroyed; a negative link_.slot means there is nothing to undo.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/internal/Physics2DWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    if (link_.slot < 0) return;
    if (Physics2DWorld* world = Physics2DWorld::TryCurrent()) world->Forget(link_);
}

void Collider2D::OnEnable() {
    Physics2DWorld::Current().Add(*this, link_);
}

void Collider2D::OnDisable() {
    if (link_.slot < 0) return;
    if (Physics2DWorld* world = Physics2DWorld::TryCurrent()) world->Remove(link_);
}

}  // namespace engine
