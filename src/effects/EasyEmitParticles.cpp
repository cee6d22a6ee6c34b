/*
 * The overloads funnel into the first, which fills the reused parameters and emits one particle,
 * or does nothing without a system.
 */
#include "src/effects/EasyEmitParticles.h"

namespace Quillmere {

using engine::Vector3;

void EasyEmitParticles::EmitParticle(const Vector3& worldPos) {
    engine::ParticleSystem* ps = system.get();
    if (!ps) return;
    param_.applyShapeToPosition = true;
    param_.position = worldPos;
    ps->Emit(param_, 1);
}

void EasyEmitParticles::EmitParticle(const Vector3& worldPos, const Vector3& worldRot) {
    // The shape is turned before the emission, so this particle already gets the new rotation.
    if (engine::ParticleSystem* ps = system.get()) ps->shape().rotation = worldRot;
    EmitParticle(worldPos);
}

void EasyEmitParticles::EmitParticle(const engine::Transform& trans) {
    EmitParticle(trans.position(), trans.eulerAngles());
}

}  // namespace Quillmere
