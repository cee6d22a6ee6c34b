/*
 * Start records the origin before it may explode, because Explosion pushes from the stored point
 * and not from the current position.
 */
#include "src/effects/Explode.h"

#include "engine/core/Transform.h"

namespace Quillmere {

void Explode::Start() {
    TakeOrigin();
    if (autoStart) Explosion();
}

void Explode::TakeOrigin() {
    explodeOrigin_ = transform().position();
}

void Explode::Explosion() {
    for (const auto& ref : particles) {
        if (engine::GameObject* piece = ref.get()) piece->SetActive(true);
    }
    for (const auto& ref : rigidBodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        // Forces do not move a kinematic body, so it is released before the push.
        body->SetIsKinematic(false);
        body->AddExplosionForce(explosionForce, explodeOrigin_, explosionRadius);
    }
}

}  // namespace Quillmere
