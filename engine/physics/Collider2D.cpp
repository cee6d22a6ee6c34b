/*
 * Enters the 2D world's list on enable, leaves it on disable, and on destruction is forgotten only
 * if still listed.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2DWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    if (slot_ < 0) return;
    if (Physics2DWorld* world = Physics2DWorld::TryCurrent()) world->Forget(*this);
}

void Collider2D::OnEnable() {
    Physics2DWorld::Current().Add(*this);
}

void Collider2D::OnDisable() {
    if (Physics2DWorld* world = Physics2DWorld::TryCurrent()) world->Remove(*this);
}

}  // namespace engine
