#pragma once
// A feedback effect that shows one effect of an EffectPool where `at` stands (plus `offset`, in
// world units), or where the playing bundle stands without one: the spawn portal under an enemy
// that starts to spawn, the shards of one that dies. The effect gives itself back to the pool
// after its time; this one completes at once.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackEffect.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Vector3.h"
#include "src/enemies/EffectPool.h"

class EffectPoolFeedback : public engine::FeedbackEffect {
public:
    engine::Ref<EffectPool> pool;
    engine::Ref<engine::Transform> at;
    engine::Vector3 offset = engine::Vector3::zero;

protected:
    void OnPlay() override {
        EffectPool* p = pool.get();
        if (!p) return;
        const engine::Transform* where = at ? at.get() : &owner()->transform();
        p->Handle(where->position() + offset);
    }
};
