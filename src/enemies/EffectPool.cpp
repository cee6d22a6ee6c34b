/*
 * Both Handle overloads take an effect from the pool through Prepare, finish placing it, then show
 * it and start its animation. Release is the way back: it returns the effect to the pool and hides
 * it if so configured.
 */
#include "src/enemies/EffectPool.h"

#include "engine/core/GameObject.h"

void EffectPool::OnInitialize() {
    PrefabPool<EffectPoolTimedObject>::OnInitialize();
    ReleaseSpawnNodeInBuild();
}

EffectPoolTimedObject* EffectPool::Prepare(const engine::Vector3& position) {
    EffectPoolTimedObject* effect = Activate();
    if (!effect) return nullptr;
    effect->transform().SetPosition(position);
    // Tells the effect which pool it belongs to.
    effect->parent = this;
    // This overwrites the effect's own time, which is not restored on release.
    if (overrideTime) effect->time = time;
    return effect;
}

EffectPoolTimedObject* EffectPool::Handle(const engine::Vector3& position) {
    EffectPoolTimedObject* effect = Prepare(position);
    if (!effect) return nullptr;
    effect->gameObject().SetActive(true);
    effect->Animate();
    return effect;
}

EffectPoolTimedObject* EffectPool::Handle(const engine::Vector3& position,
                                          const engine::Vector3& localRotation) {
    EffectPoolTimedObject* effect = Prepare(position);
    if (!effect) return nullptr;
    // Rotation is set while the effect is still to be activated, so it is not first shown at its
    // previous angle.
    effect->transform().SetLocalEulerAngles(localRotation);
    effect->gameObject().SetActive(true);
    effect->Animate();
    return effect;
}

void EffectPool::Release(EffectPoolTimedObject& effect) {
    Deactivate(effect, false);
    if (hideEffectWhenDone) effect.gameObject().SetActive(false);
}
