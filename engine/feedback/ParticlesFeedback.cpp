/*
 * Starts or stops the referenced particle system, and does nothing when the reference yields null.
 */
#include "engine/feedback/ParticlesFeedback.h"

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticlesFeedback::OnPlay() {
    ParticleSystem* ps = system.get();
    if (!ps) return;
    if (emitCount > 0) {
        // An emitCount of 10 at intensity 0.5 emits 5; a negative product becomes 0.
        ps->Emit(
            Mathf::Max(0, Mathf::RoundToInt(static_cast<float>(emitCount) * currentIntensity())));
    } else {
        ps->Play();
    }
}

void ParticlesFeedback::OnStop() {
    if (ParticleSystem* ps = system.get()) ps->Stop();
}

}  // namespace engine
