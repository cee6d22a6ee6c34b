#include "src/enemies/EffectPoolTimedObject.h"

#include "engine/core/GameObject.h"
#include "src/enemies/EffectPool.h"

void EffectPoolTimedObject::Animate() {
    Animate(time);
}

void EffectPoolTimedObject::Animate(float seconds) {
    StopCoroutine(isAnimating);
    isAnimating = StartCoroutine(_ReleaseAfter(seconds));
}

engine::Routine EffectPoolTimedObject::_ReleaseAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Releasing may hide this object, which ends the routine: nothing may follow it.
    Release();
}

void EffectPoolTimedObject::Release() {
    if (EffectPool* pool = parent.get()) {
        pool->Release(*this);
    } else {
        gameObject().SetActive(false);
    }
}
