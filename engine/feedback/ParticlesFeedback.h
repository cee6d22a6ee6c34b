#pragma once
// Starts a particle system: plays it, or with emitCount set emits that many particles at once
// (times the intensity) whatever its playback state. Stopping the effect stops the system's
// emission; particles already out live on.

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackEffect.h"

namespace engine {

class ParticleSystem;

class ParticlesFeedback : public FeedbackEffect {
public:
    Ref<ParticleSystem> system;
    int emitCount = 0;

protected:
    void OnPlay() override;
    void OnStop() override;
};

}  // namespace engine
