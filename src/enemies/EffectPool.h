#pragma once
// A pool of short-lived visual effects: Handle shows one at a point and the effect gives itself
// back after its time. Effects are made at the top of the scene, not under the pool, so that they
// stay where they were shown when whatever carries the pool moves on. Nothing in the game calls
// Handle itself: the scene set-up binds it to events.

#include "engine/math/Vector3.h"
#include "src/enemies/EffectPoolTimedObject.h"
#include "src/enemies/PrefabPool.h"

class EffectPool : public PrefabPool<EffectPoolTimedObject> {
public:
    // When set, every effect handed out runs this pool's `time` instead of its own.
    bool overrideTime = false;
    float time = 3;
    // Off, a finished effect stays visible until it is handed out again.
    bool hideEffectWhenDone = true;

    void OnInitialize() override;

    // Shows an effect at the world `position` (and with the local Euler angles
    // `localRotation`) and starts its count. The effect it showed, or null when none could be
    // made.
    virtual EffectPoolTimedObject* Handle(const engine::Vector3& position);
    virtual EffectPoolTimedObject* Handle(const engine::Vector3& position,
                                          const engine::Vector3& localRotation);
    void Release(EffectPoolTimedObject& effect);

private:
    EffectPoolTimedObject* Prepare(const engine::Vector3& position);
};
