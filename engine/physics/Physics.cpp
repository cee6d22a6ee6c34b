/*
 * Forwards static calls to the physics worlds and settings of the current runtime and keeps no
 * state of its own. Queries go to the 3D world, a manual step goes to both worlds, and gravity,
 * layer pairs and the automatic-step switch go to the settings. The 3D world notices changed
 * gravity or layer pairs by version numbers when it next steps or syncs.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/Physics2DWorld.h"
#include "engine/physics/internal/PhysicsSettings.h"

namespace engine {

namespace {

// Keeps layer numbers outside the 32 known ones from reaching the settings; callers must stop on
// false.
bool CheckLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Debug::LogError("Physics layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit) {
    return BulletWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask) {
    return BulletWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask) {
    // The query needs somewhere to write its result; this form drops the details.
    RaycastHit hit;
    return BulletWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius,
                                   std::span<Collider*> results, int layerMask, QueryCount* count) {
    const QueryCount c = BulletWorld::Current().OverlapSphere(center, radius, results, layerMask);
    if (count) *count = c;
    return c.written;
}

bool Physics::autoSimulation() {
    return PhysicsSettings::Current().autoSimulation();
}

void Physics::SetAutoSimulation(bool on) {
    PhysicsSettings::Current().SetAutoSimulation(on);
}

void Physics::Simulate(float step) {
    // The 3D world goes first, so the transforms its bodies drive are already written when the 2D
    // step runs.
    BulletWorld::Current().Step(step);
    Physics2DWorld::Current().Step();
}

void Physics::SyncTransforms() {
    BulletWorld::Current().SyncTransforms();
}

Vector3 Physics::gravity() {
    return PhysicsSettings::Current().gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsSettings::Current().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!CheckLayer(a) || !CheckLayer(b)) return;
    // The settings store which pairs collide, the opposite of the flag taken here.
    PhysicsSettings::Current().SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A refused layer reads as not ignored.
    if (!CheckLayer(a) || !CheckLayer(b)) return false;
    return !PhysicsSettings::Current().LayersCollide(a, b);
}

}  // namespace engine
