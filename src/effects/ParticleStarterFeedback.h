#pragma once
// A feedback effect that queues a burst of a ParticleStarter where `at` stands (plus `offset`,
// in world units), or where the playing bundle stands without one: one shared system serves every
// enemy's death, each burst at its own place in the starter's next step. It completes at once.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackEffect.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Vector3.h"
#include "src/effects/ParticleStarter.h"

namespace Quillmere {

class ParticleStarterFeedback : public engine::FeedbackEffect {
public:
    engine::Ref<ParticleStarter> starter;
    engine::Ref<engine::Transform> at;
    engine::Vector3 offset = engine::Vector3::zero;

protected:
    void OnPlay() override {
        ParticleStarter* s = starter.get();
        if (!s) return;
        const engine::Transform* where = at ? at.get() : &owner()->transform();
        s->Burst(where->position() + offset);
    }
};

}  // namespace Quillmere
