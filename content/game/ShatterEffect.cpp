/*
 * Puts a blast's rigid bodies back into a recorded pose, sets off the blast, then gives the bodies
 * a random tumble. KeepRestPose has to run first, while the pieces sit in place, because Animate
 * moves and spins only what it recorded.
 */
#include "content/game/ShatterEffect.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "src/effects/Explode.h"

namespace content {

using engine::Vector3;

void ShatterEffect::KeepRestPose() {
    // Emptied first, so that a second call replaces the pose instead of listing the pieces twice.
    rest_.clear();
    const Quillmere::Explode* blast = explode.get();
    if (!blast) return;
    for (const auto& ref : blast->rigidBodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        rest_.push_back(
            {ref, body->transform().localPosition(), body->transform().localRotation()});
    }
}

void ShatterEffect::Animate() {
    EffectPoolTimedObject::Animate();
    Quillmere::Explode* blast = explode.get();
    if (!blast) return;
    const engine::Transform& root = transform();
    for (const Rest& r : rest_) {
        engine::Rigidbody* body = r.body.get();
        if (!body) continue;
        // Held while placed, so that the last flight's speed is not carried into this one.
        body->SetIsKinematic(true);
        body->transform().SetLocalPosition(r.position);
        body->transform().SetLocalRotation(r.rotation);
        // The local pose is turned into a world pose through this object's transform, so the two
        // agree only for pieces parented directly to it.
        body->SetPosition(root.TransformPoint(r.position));
        body->SetRotation(root.rotation() * r.rotation);
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
    blast->TakeOrigin();
    blast->Explosion();
    // At 540 degrees this is about 9.42 radians a second on an axis.
    const float turn = spin * engine::Mathf::Deg2Rad;
    for (const Rest& r : rest_) {
        if (engine::Rigidbody* body = r.body.get())
            body->SetAngularVelocity({engine::Random::Range(-turn, turn),
                                      engine::Random::Range(-turn, turn),
                                      engine::Random::Range(-turn, turn)});
    }
}

}  // namespace content
