/*
 * Runs a single coroutine that rewrites the object's local scale every frame until the timer
 * reaches 1.
 */
#include "src/effects/PulseEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

void PulseEffect::Pulse() {
    if (!gameObject().activeInHierarchy() || IsPulsing()) return;
    routine_ = StartCoroutine(Pulsing());
}

engine::Routine PulseEffect::Pulsing() {
    do {
        float timer = 0.0f;
        while (timer < 1.0f) {
            // Advanced before the curve is read, so the last sample can lie past 1: steps of 0.3
            // give 0.3, 0.6, 0.9 and 1.2.
            timer += engine::Time::deltaTime() * animationSpeed;
            const float k = pulseCurve.Evaluate(timer) * animationScale + 1.0f;
            transform().SetLocalScale(engine::Vector3::one * k);
            co_await engine::NextFrame();
        }
    } while (loop);
}

}  // namespace Quillmere
